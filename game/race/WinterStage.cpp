#include "game/race/WinterStage.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/race/track/WinterLook.h"

namespace game::WinterStage {

namespace {
constexpr float c_farClip = 60.0f;
}

void AddSunAndSky(engine::Scene& scene) {
    engine::GameObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().LookAt(WinterLook::c_sunTravel);
    auto* light = sun.AddComponent<engine::DirectionalLight>();
    light->SetColor(WinterLook::c_sunColor);
    light->SetAmbient(WinterLook::c_skyAmbient);
    light->SetGroundAmbient(WinterLook::c_groundAmbient);
    engine::SkySettings& sky = engine::RenderSettings::Sky();
    sky.enabled = true;
    sky.horizon = WinterLook::c_horizon;
    sky.zenith = WinterLook::c_zenith;
    engine::RenderSettings::Fog().enabled = false;
}

void AddLook(engine::GameObject& parent, const std::string& name, engine::MeshPtr mesh) {
    auto* renderer = parent.CreateChild(name).AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(std::move(mesh));
    renderer->SetMaterial(std::make_shared<engine::Material>(engine::ShaderKind::Lit, name));
}

engine::Camera& AddCamera(engine::GameObject& parent, const std::string& name, const engine::Vec3& position,
                          const engine::Vec3& target, float fieldOfView) {
    engine::GameObject& object = parent.CreateChild(name);
    object.GetTransform().SetPosition(position);
    object.GetTransform().LookAt(target);
    auto* camera = object.AddComponent<engine::Camera>();
    camera->SetFieldOfView(fieldOfView);
    camera->SetFarClip(c_farClip);
    camera->SetBackground(glm::vec4(WinterLook::c_horizon, 1.0f));
    camera->SetSkyZenith(glm::vec4(WinterLook::c_zenith, 1.0f));
    return *camera;
}

}  // namespace game::WinterStage
