/*
 * Lights a scene from a track look: a new "Sun" object carries the directional light and both
 * ambients, and the sky part of the scene's render settings is overwritten. Call it once per
 * scene, since each call adds another sun. The short overload passes the winter look.
 */
#include "game/race/track/WinterSky.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/SceneRenderSettings.h"
#include "game/race/track/TrackLook.h"

namespace game::WinterSky {

void AddSunAndSky(engine::Scene& scene) {
    AddSunAndSky(scene, TrackLook::Winter());
}

void AddSunAndSky(engine::Scene& scene, const TrackLook& look) {
    engine::GameObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().LookAt(look.sunTravel);
    auto* light = sun.AddComponent<engine::DirectionalLight>();
    light->SetColor(look.sunColor);
    light->SetAmbient(look.skyAmbient);
    light->SetGroundAmbient(look.groundAmbient);
    engine::SkySettings& sky = engine::SceneRenderSettings::Of(scene).sky;
    sky.enabled = true;
    sky.horizon = look.horizon;
    sky.zenith = look.zenith;
    sky.look = look.sky;
}

}  // namespace game::WinterSky
