#pragma once

#include <vector>
#include "engine/core/SceneSystem.h"

#include "engine/render/RenderSettings.h"

namespace engine {

class Scene;

// One scene's drawing settings: the fog of its cameras, the sky of those that clear
// to it and the light it has while it holds no DirectionalLight. A scene starts from
// RenderSettings' defaults the first time it is asked for them; a scene that never is
// draws with the defaults.
class SceneRenderSettings final : public SceneSystem {
  public:
    FogSettings fog = RenderSettings::Fog();
    SkySettings sky = RenderSettings::Sky();
    SceneLighting lighting = RenderSettings::Lighting();
    std::vector<PointLamp> lamps;  // the scene's lamps; each camera is lit by its nearest

    // The scene's own settings (made from the defaults when it has none yet).
    static SceneRenderSettings& Of(Scene& scene);
};

}  // namespace engine
