/*
 * Fetches a scene's drawing settings, adding them on the first request.
 */
#include "engine/render/SceneRenderSettings.h"

#include "engine/core/Scene.h"

namespace engine {

SceneRenderSettings& SceneRenderSettings::Of(Scene& scene) {
    return scene.GetOrAddSystem<SceneRenderSettings>();
}

}  // namespace engine
