/*
 * Gathers cameras, draw items and light from scenes into one RenderFrame. Build first fills in
 * fog, lighting and lamps from one scene's settings or the defaults, then Collect appends each
 * scene's cameras and items and may replace the lighting with that of a light component.
 */
#include "engine/render/SceneFrame.h"

#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneDrawable.h"
#include "engine/render/SceneRenderSettings.h"

namespace engine {

namespace {
// The frame before anything is collected: the fog and light of the scene the world is
// drawn from (its own settings, else the defaults).
RenderFrame EmptyFrame(const Scene& world) {
    RenderFrame frame;
    const SceneRenderSettings* settings = world.GetSystem<SceneRenderSettings>();
    frame.fog = settings ? settings->fog : RenderSettings::Fog();
    frame.lighting = settings ? settings->lighting : RenderSettings::Lighting();
    if (settings) {
        frame.lamps = settings->lamps;
    }
    return frame;
}
}  // namespace

bool SceneFrame::Collect(const Scene& scene, RenderFrame& frame, bool takeLight) {
    const RenderScene* render = scene.GetSystem<RenderScene>();
    if (!render) {
        return false;
    }
    const SceneRenderSettings* settings = scene.GetSystem<SceneRenderSettings>();
    const SkySettings& sky = settings ? settings->sky : RenderSettings::Sky();
    for (const Camera* camera : render->Cameras()) {
        frame.cameras.push_back(camera->View());
        // The sky comes from the camera's own scene, whereas the fog is shared by the whole frame.
        if (sky.enabled && camera->Clear() == CameraClear::Sky) {
            frame.cameras.back().background = glm::vec4(sky.horizon, 1.0f);
            frame.cameras.back().skyZenith = glm::vec4(sky.zenith, 1.0f);
            frame.cameras.back().sky = sky.look;
        }
    }
    const size_t itemsBefore = frame.items.size();
    // The previous count serves as a guess to avoid regrowing the vector; a wrong guess does no
    // harm.
    frame.items.reserve(itemsBefore + render->LastItemCount());
    for (const SceneDrawable* drawable : render->Drawables()) {
        drawable->AddDrawItems(frame);
    }
    render->SetLastItemCount(frame.items.size() - itemsBefore);
    if (render->Lights().empty()) {
        return false;
    }
    // With takeLight false the light is left alone, yet the answer is still true.
    if (takeLight) {
        frame.lighting = render->Lights().front()->Lighting();
    }
    return true;
}

RenderFrame SceneFrame::Build(const SceneManager& scenes) {
    RenderFrame frame = EmptyFrame(scenes.ActiveScene());
    bool lit = false;
    // Collect stands left of the || so that it runs for every scene, even once a light is found.
    // Passing !lit lets only the first lit scene set the lighting.
    scenes.ForEachLiveScene([&](const Scene& scene) { lit = Collect(scene, frame, !lit) || lit; });
    return frame;
}

RenderFrame SceneFrame::Build(const Scene& scene) {
    RenderFrame frame = EmptyFrame(scene);
    Collect(scene, frame, true);
    return frame;
}

}  // namespace engine
