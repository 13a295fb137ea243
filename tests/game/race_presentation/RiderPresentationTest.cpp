#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include "engine/assets/ConfigFile.h"
#include "engine/assets/DataFolder.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/TransformsCollection.h"
#include "game/core/GameManagerSettings.h"
#include "game/ghosts/GhostController.h"
#include "game/race/RiderPresentation.h"
#include "game/race/track/TrackLayers.h"
#include "game/rider/camera/Cameraman.h"
#include "game/rider/fx/PlayerFx.h"
#include "game/rider/fx/Trail.h"
#include "game/rider/visual/FollowCameraView.h"
#include "game/services/WorldLayers.h"
#include "tests/game/race/RaceRig.h"

namespace game::testing {
namespace {

// The spawn hook finds the data through the main data folder, as the game does.
class MainDataFolder {
  public:
    MainDataFolder() { engine::DataFolder::SetMain(&RaceRig::SourceData()); }
    ~MainDataFolder() { engine::DataFolder::SetMain(nullptr); }
};

// The shipped layout for a rider count.
const SplitScreenConfig& Layout(int count) {
    static const SplitScreenLayouts layouts =
        engine::ConfigFile::Load<SplitScreenLayouts>(RaceRig::SourceData(), "Configs/SplitScreenLayouts.json")
            .Value();
    return *(count == 1 ? layouts.onePlayer : count == 2 ? layouts.twoPlayer : layouts.fourPlayer);
}

auto RectKey(const engine::ViewportRect& r) {
    return std::make_tuple(r.x, r.y, r.width, r.height);
}

// Real riders spawned by the single race on the test track, in 1-, 2- and
// 4-way split screen: each has a body, effects, a trail and a follow camera in its
// own layout rectangle that draws the shared world and its own seat's layers only.
TEST(RiderPresentation, SpawnedRaceRidersAreDressedAndFilmedInTheirSplitScreenRectangle) {
    MainDataFolder main;
    for (int count : {1, 2, 4}) {
        SCOPED_TRACE(count);
        RaceRig race(true, true);
        race.OpenMapChoice(count);
        race.Mode()->SetCurrentlySelectedMapIdx(0);
        race.RaceFromMapChoice();
        ASSERT_EQ(race.State(), GameStates::GAME);
        GameManager& manager = *race.rig.manager;

        std::set<std::tuple<float, float, float, float>> expected, seen;
        for (int slot = 0; slot < count; ++slot) {
            expected.insert(RectKey(manager.AdjustForOverlay(Layout(count).GetRect(slot))));
        }
        for (int id : race.ids) {
            AirPlayer& player = race.rig.Player(id);
            auto& rider = static_cast<PlayerController&>(*player.PlayerController());
            TransformsCollection* parts =
                rider.GetGameObject().GetComponentInChildren<TransformsCollection>(true);
            engine::Transform* body = nullptr;
            ASSERT_NE(parts, nullptr);
            ASSERT_TRUE(parts->TryGetTransfom("BodyRenderer", body));
            EXPECT_NE(body->GetGameObject().GetComponent<engine::MeshRenderer>(), nullptr);
            EXPECT_NE(rider.GetGameObject().GetComponentInChildren<PlayerFx>(true), nullptr);

            Cameraman* cameraman = rider.CameramanInstance();
            ASSERT_NE(cameraman, nullptr);
            EXPECT_EQ(cameraman->targetTransform.Get(), &rider.GetTransform());
            auto* view = cameraman->GetGameObject().GetComponent<FollowCameraView>();
            ASSERT_NE(view, nullptr);
            ASSERT_NE(view->WorldCamera(), nullptr);
            seen.insert(RectKey(view->WorldCamera()->Viewport()));
            const std::uint32_t mask = view->WorldCamera()->CullingMask();
            for (int seat = 0; seat < 4; ++seat) {
                const bool own = seat == player.PlayerId();
                EXPECT_EQ((mask >> WorldLayers::GetWorldLayer(seat)) & 1u, own ? 1u : 0u) << seat;
            }
            EXPECT_NE(mask & (1u << TrackLayers::Ensure().track), 0u);
            EXPECT_NE(
                (view->InterfaceCamera()->CullingMask() >> WorldLayers::GetWorldUILayer(player.PlayerId())) &
                    1u,
                0u);
            // Plates and rings are seen from where the world is seen.
            const engine::Transform& eye = view->WorldCamera()->GetTransform();
            const engine::Transform& ui = view->InterfaceCamera()->GetTransform();
            EXPECT_LT(glm::distance(ui.Position(), eye.Position()), 1e-4f);
            EXPECT_GT(glm::dot(ui.Rotation(), eye.Rotation()), 0.9999f);
        }
        EXPECT_EQ(seen, expected);
        if (count == 1) {
            EXPECT_EQ(*seen.begin(), RectKey(engine::ViewportRect{0.0f, 0.0f, 1.0f, 1.0f}));
        }
    }
}

// A riding rider lays a snow trail, and the overlay service moves its camera.
TEST(RiderPresentation, RidersLayATrailAndTheirCamerasFollowTheScreenRectService) {
    MainDataFolder main;
    RaceRig race(true, true);
    race.OpenMapChoice(1);
    race.Mode()->SetCurrentlySelectedMapIdx(0);
    race.RaceFromMapChoice();
    ASSERT_EQ(race.State(), GameStates::GAME);
    AirPlayer& player = race.rig.Player(race.ids[0]);
    race.rig.Seconds(3.0);
    Trail* trail = nullptr;
    for (Trail* candidate : race.rig.runtime.Scenes().ActiveScene().FindComponents<Trail>()) {
        trail = candidate;
    }
    ASSERT_NE(trail, nullptr);
    EXPECT_GT(trail->NextMarkIndex(), 1);

    const engine::ViewportRect half{0.0f, 0.5f, 1.0f, 0.5f};
    RiderPresentation::SetScreenRect(player, half);
    race.rig.Frames(1);
    auto& rider = static_cast<PlayerController&>(*player.PlayerController());
    EXPECT_EQ(
        RectKey(rider.CameramanInstance()->GetGameObject().GetComponent<FollowCameraView>()->Viewport()),
        RectKey(half));
}

// A ghost's body and board take the ghost's opacity and follow its fade.
TEST(RiderPresentation, AGhostsBodyIsSeeThroughByItsOpacity) {
    engine::Runtime runtime;
    TrackLayers::Ensure();
    engine::Scene& scene = runtime.Scenes().ActiveScene();
    scene.GetOrAddSystem<engine::PhysicsScene>();
    engine::GameObject& object = scene.CreateObject("Ghost");
    object.SetActive(false);
    object.AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    object.AddComponent<engine::CapsuleCollider>();
    engine::GameObject& spin = object.CreateChild("Model").CreateChild("Trick").CreateChild("Spin");
    auto* ghost = object.AddComponent<GhostController>();
    ghost->config = &RaceRig::RiderConfig();
    ghost->spinRoot = &spin.GetTransform();
    object.SetActive(true);
    ASSERT_NE(RiderPresentation::DressGhost(*ghost, "Juno", "Coral", "Plank", &RaceRig::SourceData()),
              nullptr);

    auto alphaOf = [&](const char* part) {
        engine::Transform* found = nullptr;
        EXPECT_TRUE(object.GetComponentInChildren<TransformsCollection>(true)->TryGetTransfom(part, found));
        auto* renderer = found->GetGameObject().GetComponent<engine::MeshRenderer>();
        EXPECT_TRUE(renderer->GetMaterial()->IsKeywordEnabled(engine::MaterialNames::DitherOn));
        return renderer->Values().GetFloat(engine::MaterialNames::Alpha, -1.0f);
    };
    for (float fade : {1.0f, 0.4f, 0.0f}) {
        ghost->SetVisibilityValue(fade);
        EXPECT_FLOAT_EQ(alphaOf("BodyRenderer"), ghost->Opacity()) << fade;
        EXPECT_FLOAT_EQ(alphaOf("BoardRenderer"), ghost->Opacity()) << fade;
    }
}

}  // namespace
}  // namespace game::testing
