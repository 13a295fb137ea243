#include "game/race/track/WinterSky.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/SceneRenderSettings.h"
#include "game/race/track/WinterLook.h"

namespace game::WinterSky {

void AddSunAndSky(engine::Scene& scene) {
    engine::GameObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().LookAt(WinterLook::c_sunTravel);
    auto* light = sun.AddComponent<engine::DirectionalLight>();
    light->SetColor(WinterLook::c_sunColor);
    light->SetAmbient(WinterLook::c_skyAmbient);
    light->SetGroundAmbient(WinterLook::c_groundAmbient);
    engine::SkySettings& sky = engine::SceneRenderSettings::Of(scene).sky;
    sky.enabled = true;
    sky.horizon = WinterLook::c_horizon;
    sky.zenith = WinterLook::c_zenith;
}

}  // namespace game::WinterSky
