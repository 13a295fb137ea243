#pragma once

#include <glm/glm.hpp>

namespace engine {

// What the sky shows above the gradient: a sun (or moon) disc with its glow,
// a layer of clouds, two ranges of distant mountains on the horizon, stars and
// an aurora. Drawn by the sky pass only where nothing else was, so it costs
// the sky's pixels and no geometry. The defaults show none of it (the plain
// gradient); a scene turns on what it wants. The defaults show none of it (the plain
// gradient); a scene turns on what it wants.
struct SkyLook {
    glm::vec3 sunDirection = glm::normalize(glm::vec3(0.5f, 0.35f, 0.8f));  // towards the disc
    glm::vec3 sunColor{0.0f};                                               // black: no disc
    float sunSize = 0.9995f;                                                // cosine of the disc's radius
    float sunGlow = 0.35f;
    glm::vec3 cloudColor{0.97f, 0.98f, 1.0f};
    float cloudCover = 0.0f;  // 0 clear .. 1 overcast
    glm::vec3 farRange{0.62f, 0.70f, 0.82f};
    glm::vec3 nearRange{0.42f, 0.50f, 0.64f};
    glm::vec3 snowCaps{0.92f, 0.95f, 1.0f};
    float farHeight = 0.0f;  // tallest peak, as the height of the direction to it (0: none)
    float nearHeight = 0.0f;
    float skyline = 0.0f;  // turns the ranges round the horizon (a track's own peaks)
    float stars = 0.0f;    // 0 none .. 1 a clear night
    glm::vec3 auroraColor{0.25f, 1.0f, 0.55f};
    float aurora = 0.0f;  // 0 none .. 1 bright curtains
};

}  // namespace engine
