/*
 * Sets up the surroundings of a small winter scene. Add creates the root with the drawn stage, the
 * light and the anchors, and the caller then fills the anchors and hangs cameras under a parent of
 * its choice with AddCamera. Both hand back references to objects the scene owns, so these must
 * not be used once the scene is gone.
 */
#include "game/race/WinterStage.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderSettings.h"
#include "game/content/MapManager.h"
#include "game/content/TransformsCollection.h"
#include "game/race/track/WinterLook.h"
#include "game/race/track/WinterSky.h"

namespace game::WinterStage {

namespace {
// Anything farther than this from the camera is cut off, so a larger stage needs a larger value.
constexpr float c_farClip = 60.0f;
}

Stage Add(engine::Scene& scene, const std::string& name, engine::MeshPtr stageMesh) {
    engine::GameObject& root = scene.CreateObject(name);
    // The child and its material share this name: "Lobby" gives "LobbyStage".
    const std::string lookName = name + "Stage";
    auto* renderer = root.CreateChild(lookName).AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(std::move(stageMesh));
    renderer->SetMaterial(std::make_shared<engine::Material>(engine::ShaderKind::Lit, lookName));
    WinterSky::AddSunAndSky(scene);
    engine::SceneRenderSettings::Of(scene).fog.enabled = false;
    // The anchors first: the MapManager finds them as it wakes.
    auto* anchors = root.AddComponent<TransformsCollection>();
    root.AddComponent<MapManager>();
    return {root, *anchors};
}

engine::Camera& AddCamera(engine::GameObject& parent, const std::string& name, const engine::Vec3& position,
                          const engine::Vec3& target, float fieldOfView) {
    engine::GameObject& object = parent.CreateChild(name);
    object.GetTransform().SetPosition(position);
    // The position has to be set first, since the direction to the target depends on it.
    object.GetTransform().LookAt(target);
    auto* camera = object.AddComponent<engine::Camera>();
    camera->SetFieldOfView(fieldOfView);
    camera->SetFarClip(c_farClip);
    // Takes the horizon and zenith colours from WinterLook, so a change there reaches these
    // cameras too.
    camera->SetBackground(glm::vec4(WinterLook::c_horizon, 1.0f));
    camera->SetSkyZenith(glm::vec4(WinterLook::c_zenith, 1.0f));
    return *camera;
}

}  // namespace game::WinterStage
