#pragma once

#include <glm/glm.hpp>

namespace engine {

// Linear distance fog shared by every camera: full colour at `start`, pure fog
// colour from `end` on (the cameras' far distance is set to the same end).
struct FogSettings {
    bool enabled = true;
    glm::vec3 color{0.78f, 0.86f, 0.95f};
    float start = 40.0f;
    float end = 100.0f;
};

// A directional sun plus hemisphere ambient light: surfaces facing up get the
// sky's ambient, surfaces facing down the ground's (snow bounces a little light
// back), so shaded sides read soft and slightly blue.
struct SceneLighting {
    glm::vec3 sunDirection = glm::normalize(glm::vec3(-0.4f, -1.0f, -0.3f));  // direction the light travels
    glm::vec3 sunColor{0.85f, 0.82f, 0.75f};
    glm::vec3 ambient{0.45f, 0.5f, 0.6f};        // from the sky
    glm::vec3 groundAmbient{0.45f, 0.5f, 0.6f};  // from below
};

// A light with a reach (a floodlight over a night run): full at its position,
// nothing from `radius` on. Worked out per vertex for the lit kinds.
struct PointLamp {
    glm::vec3 position{0.0f};
    glm::vec3 color{1.0f};
    float radius = 10.0f;
};
inline constexpr int kMaxLamps = 8;  // per camera: the nearest

}  // namespace engine
