#pragma once

#include "engine/render/SceneLighting.h"
#include "engine/render/SkyLook.h"

namespace engine {

// A sky gradient for cameras that clear to the sky: the horizon colour (also
// the background) blending to the zenith colour overhead.
struct SkySettings {
    bool enabled = false;  // off: each camera keeps its own background
    glm::vec3 horizon{0.55f, 0.75f, 0.95f};
    glm::vec3 zenith{0.3f, 0.5f, 0.85f};
    SkyLook look;  // sun, clouds, mountains, stars, aurora
};

// The defaults of the drawing settings: what a scene draws with until it has its own
// (SceneRenderSettings): the fog its cameras use, the sky of cameras that clear to it
// and the light of scenes without a DirectionalLight.
class RenderSettings {
  public:
    static FogSettings& Fog();
    static SkySettings& Sky();
    static SceneLighting& Lighting();
    // Back to the defaults (tests, a new run).
    static void Reset();
};

}  // namespace engine
