/*
 * Builds the backdrop of the prize ceremony and plugs the ceremony into it. Register ties a scene
 * name to Build, which lays out the snow, pedestal and camera, adds a PrizeCutscene on the
 * pedestal's top and gives it PrizeStage::Build as the maker of winners' stages. The ceremony's
 * transform is published as an anchor, so it can be found by name.
 */
#include "game/race/PrizesScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "game/content/TransformsCollection.h"
#include "game/race/PrizeCutscene.h"
#include "game/race/PrizeStage.h"
#include "game/race/WinterStage.h"
#include "game/services/WorldLayers.h"

namespace game {

namespace {

const engine::Vec3 c_cameraPosition{0.0f, 2.0f, -7.0f};
const engine::Vec3 c_cameraTarget{0.0f, 1.2f, 0.0f};
constexpr float c_cameraFieldOfView = 45.0f;
// Where the ceremony presents the prizes: on top of the round stage.
const engine::Vec3 c_stageTop{0.0f, 0.5f, 0.0f};

const glm::vec4 c_snow{0.93f, 0.95f, 0.98f, 1.0f};
const glm::vec4 c_stone{0.62f, 0.66f, 0.74f, 1.0f};
const glm::vec4 c_gold{0.93f, 0.74f, 0.25f, 1.0f};

// The heights stack up to c_stageTop: the stone drum is centred at 0.2 and 0.4 high, so it ends at
// 0.4, and the gold one centred at 0.45 adds 0.1 to reach 0.5. Change them together.
engine::MeshPtr StageMesh() {
    engine::MeshBuilder builder;
    builder.AddPlane({0.0f, 0.0f, 3.0f}, {30.0f, 24.0f}, c_snow);
    builder.AddCylinder({0.0f, 0.2f, 0.0f}, 2.2f, 0.4f, 24, c_stone);
    builder.AddCylinder({0.0f, 0.45f, 0.0f}, 1.6f, 0.1f, 24, c_gold);
    return builder.Build();
}

}  // namespace

void PrizesScene::Register(engine::SceneManager& scenes, const std::string& name) {
    scenes.RegisterScene(name, [](engine::Scene& scene) { Build(scene); });
}

void PrizesScene::Build(engine::Scene& scene) {
    const WinterStage::Stage stage = WinterStage::Add(scene, "Prizes", StageMesh());
    engine::Camera& camera = WinterStage::AddCamera(stage.root, "PrizesCam", c_cameraPosition, c_cameraTarget,
                                                    c_cameraFieldOfView);
    // The winners' stages draw their prizes on the players' own layers; the scene's
    // camera shows the empty stage behind them.
    WorldLayers::EnsureDefined();
    camera.SetCullingMask(~WorldLayers::PrivateLayersMask());
    engine::GameObject& cutscene = stage.root.CreateChild(c_cutsceneAnchor);
    cutscene.GetTransform().SetPosition(c_stageTop);
    auto* ceremony = cutscene.AddComponent<PrizeCutscene>();
    // Captures nothing, so the ceremony can keep and call it after Build has returned.
    ceremony->podiumPlacePrefab = [](engine::GameObject& parent) { return PrizeStage::Build(parent); };
    stage.anchors.Add(c_cutsceneAnchor, cutscene.GetTransform());
}

}  // namespace game
