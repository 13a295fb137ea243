#include "game/race/LobbyScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "game/content/TransformsCollection.h"
#include "game/race/WinterStage.h"
#include "game/services/TextFormat.h"

namespace game {

namespace {

// The stage: riders stand on its top, the camera a few metres in front. 3.08 m apart
// they stand in the middles of the four quarters of the picture, in the window of
// the lobby's four player columns between the nickname and the plate.
constexpr float c_slotSpacing = 3.08f;
constexpr float c_stageHeight = 0.3f;
const engine::Vec3 c_cameraPosition{0.0f, 1.7f, -6.0f};
const engine::Vec3 c_cameraTarget{0.0f, 0.3f, 0.0f};
constexpr float c_cameraFieldOfView = 60.0f;

const glm::vec4 c_snow{0.93f, 0.95f, 0.98f, 1.0f};
const glm::vec4 c_wood{0.55f, 0.38f, 0.24f, 1.0f};
const glm::vec4 c_spot{0.78f, 0.80f, 0.86f, 1.0f};
const glm::vec4 c_pine{0.16f, 0.34f, 0.24f, 1.0f};
const glm::vec4 c_trunk{0.36f, 0.25f, 0.17f, 1.0f};

engine::Vec3 SlotPosition(int slot) {
    const float across = (static_cast<float>(slot) - 0.5f * (LobbyScene::c_slotCount - 1)) * c_slotSpacing;
    return {across, c_stageHeight, 0.0f};
}

engine::MeshPtr StageMesh() {
    engine::MeshBuilder builder;
    builder.AddPlane({0.0f, 0.0f, 4.0f}, {30.0f, 24.0f}, c_snow);
    builder.AddBox({0.0f, c_stageHeight * 0.5f, 0.0f}, {10.6f, c_stageHeight, 2.4f}, c_wood);
    for (int slot = 0; slot < LobbyScene::c_slotCount; ++slot) {
        builder.AddDisc(SlotPosition(slot) + engine::Vec3{0.0f, 0.01f, 0.0f}, 0.6f, 20, c_spot);
    }
    // A row of pines behind the stage, smaller towards the sides.
    for (int i = -4; i <= 4; ++i) {
        const float x = static_cast<float>(i) * 2.2f;
        const float size = 1.0f - 0.06f * static_cast<float>(i < 0 ? -i : i);
        const float z = 4.0f + 0.8f * static_cast<float>((i + 4) % 3);
        builder.AddCylinder({x, 0.4f * size, z}, 0.18f * size, 0.8f * size, 6, c_trunk);
        builder.AddCone({x, 0.7f * size, z}, 1.1f * size, 2.2f * size, 8, c_pine);
        builder.AddCone({x, 1.9f * size, z}, 0.8f * size, 1.8f * size, 8, c_pine);
    }
    return builder.Build();
}

}  // namespace

void LobbyScene::Register(engine::SceneManager& scenes, const std::string& name) {
    scenes.RegisterScene(name, [](engine::Scene& scene) { Build(scene); });
}

void LobbyScene::Build(engine::Scene& scene) {
    const WinterStage::Stage stage = WinterStage::Add(scene, "Lobby", StageMesh());
    for (int slot = 0; slot < c_slotCount; ++slot) {
        const std::string name = FormatText(c_slotFormat, {std::to_string(slot)});
        engine::Transform& place = stage.root.CreateChild(name).GetTransform();
        // The position must be set before LookAt, which works out the direction from where the
        // place stands.
        place.SetPosition(SlotPosition(slot));
        // Turned towards the camera, upright.
        place.LookAt({c_cameraPosition.x, SlotPosition(slot).y, c_cameraPosition.z});
        stage.anchors.Add(name, place);
    }
    engine::Camera& camera = WinterStage::AddCamera(stage.root, c_cameraName, c_cameraPosition,
                                                    c_cameraTarget, c_cameraFieldOfView);
    stage.anchors.Add(c_cameraName, camera.GetTransform());
}

}  // namespace game
