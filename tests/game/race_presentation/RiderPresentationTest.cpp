#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include "engine/assets/ConfigFile.h"
#include "engine/assets/DataFolder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/TransformsCollection.h"
#include "game/core/GameManagerSettings.h"
#include "game/ghosts/GhostController.h"
#include "game/race/GhostRiderSpawn.h"
#include "game/race/RiderPresentation.h"
#include "game/race/track/TrackLayers.h"
#include "game/rider/camera/Cameraman.h"
#include "game/rider/fx/PlayerFx.h"
#include "game/rider/fx/Trail.h"
#include "game/rider/sound/PlayerSound.h"
#include "game/rider/visual/FollowCameraView.h"
#include "game/services/WorldLayers.h"
#include "tests/game/race/RaceRig.h"

namespace game::testing {
namespace {

// The spawn hook finds the data through the main data folder, as the game does.
class MainDataFolder {
  public:
    // The folder is global state, so the destructor clears it again. Declare this object before
    // any RaceRig: locals are destroyed in reverse order, which keeps the folder set until the rig
    // is gone.
    MainDataFolder() { engine::DataFolder::SetMain(&RaceRig::SourceData()); }
    ~MainDataFolder() { engine::DataFolder::SetMain(nullptr); }
};

// The shipped layout for a rider count.
const SplitScreenConfig& Layout(int count) {
    // Static because the function returns a reference into the loaded layouts, and so that the
    // file is read once for the whole run. Any count other than 1 or 2 gets the four-player
    // layout.
    static const SplitScreenLayouts layouts =
        engine::ConfigFile::Load<SplitScreenLayouts>(RaceRig::SourceData(), "Configs/SplitScreenLayouts.json")
            .Value();
    return *(count == 1 ? layouts.onePlayer : count == 2 ? layouts.twoPlayer : layouts.fourPlayer);
}

// A tuple supplies the ordering that std::set needs and the equality the checks use. Floats are
// compared exactly, so both sides must come from the same calculation.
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
        // A fresh rig per rider count, so nothing carries over from the previous race.
        RaceRig race(true, true);
        race.OpenMapChoice(count);
        race.Mode()->SetCurrentlySelectedMapIdx(0);
        race.RaceFromMapChoice();
        // Stops here if the race did not start, since the lookups below need spawned riders.
        ASSERT_EQ(race.State(), GameStates::GAME);
        GameManager& manager = *race.rig.manager;

        // Comparing sets leaves open which rider gets which rectangle. Two riders in the same
        // rectangle would still be caught, because the duplicate makes seen smaller than expected.
        std::set<std::tuple<float, float, float, float>> expected, seen;
        for (int slot = 0; slot < count; ++slot) {
            // The layout rectangle passes through the manager's overlay adjustment first, so that
            // it is comparable with the viewport the camera ends up with.
            expected.insert(RectKey(manager.AdjustForOverlay(Layout(count).GetRect(slot))));
        }
        for (int id : race.ids) {
            AirPlayer& player = race.rig.Player(id);
            auto& rider = static_cast<PlayerController&>(*player.PlayerController());
            TransformsCollection* parts =
                rider.GetGameObject().GetComponentInChildren<TransformsCollection>(true);
            engine::Transform* body = nullptr;
            ASSERT_NE(parts, nullptr);
            // Fills body on success. The assert guards the dereference on the next line.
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
            // Goes through all four seats even with fewer riders, so a camera that draws the layer
            // of an empty seat fails too.
            for (int seat = 0; seat < 4; ++seat) {
                const bool own = seat == player.PlayerId();
                EXPECT_EQ((mask >> WorldLayers::GetWorldLayer(seat)) & 1u, own ? 1u : 0u) << seat;
            }
            // The track layer is shared, so it must be in the mask whichever seat the camera
            // belongs to.
            EXPECT_NE(mask & (1u << TrackLayers::Ensure().track), 0u);
            EXPECT_NE(
                (view->InterfaceCamera()->CullingMask() >> WorldLayers::GetWorldUILayer(player.PlayerId())) &
                    1u,
                0u);
            // Plates and rings are seen from where the world is seen.
            const engine::Transform& eye = view->WorldCamera()->GetTransform();
            const engine::Transform& ui = view->InterfaceCamera()->GetTransform();
            EXPECT_LT(glm::distance(ui.Position(), eye.Position()), 1e-4f);
            // For unit quaternions a dot product near 1 means the same orientation.
            EXPECT_GT(glm::dot(ui.Rotation(), eye.Rotation()), 0.9999f);
        }
        EXPECT_EQ(seen, expected);
        if (count == 1) {
            // A single rider fills the whole normalized screen.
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
    // Three seconds of riding give the trail time to lay more than one mark.
    race.rig.Seconds(3.0);
    Trail* trail = nullptr;
    // Keeps the last trail the scene returns. If there is none the pointer stays null and the
    // assert below ends the test before it is used.
    for (Trail* candidate : race.rig.runtime.Scenes().ActiveScene().FindComponents<Trail>()) {
        trail = candidate;
    }
    ASSERT_NE(trail, nullptr);
    EXPECT_GT(trail->NextMarkIndex(), 1);

    const engine::ViewportRect half{0.0f, 0.5f, 1.0f, 0.5f};
    RiderPresentation::SetScreenRect(player, half);
    // The camera's viewport is read after a further frame, not straight after the call.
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
    // Inactive while the components are added and config and spinRoot are assigned, so the ghost
    // first becomes active with both in place.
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

    // Reads the alpha from the renderer's own values, not from the material. The fallback of -1
    // makes a value that was never written show up as a mismatch. The dither keyword is checked as
    // well, on the material.
    auto alphaOf = [&](const char* part) {
        engine::Transform* found = nullptr;
        EXPECT_TRUE(object.GetComponentInChildren<TransformsCollection>(true)->TryGetTransfom(part, found));
        auto* renderer = found->GetGameObject().GetComponent<engine::MeshRenderer>();
        EXPECT_TRUE(renderer->GetMaterial()->IsKeywordEnabled(engine::MaterialNames::DitherOn));
        return renderer->Values().GetFloat(engine::MaterialNames::Alpha, -1.0f);
    };
    // Full, partial and zero visibility. The expected value is the ghost's Opacity() and not the
    // fade itself, so the test does not depend on how one is derived from the other.
    for (float fade : {1.0f, 0.4f, 0.0f}) {
        ghost->SetVisibilityValue(fade);
        EXPECT_FLOAT_EQ(alphaOf("BodyRenderer"), ghost->Opacity()) << fade;
        EXPECT_FLOAT_EQ(alphaOf("BoardRenderer"), ghost->Opacity()) << fade;
    }
}

// The game's audio on a device that records what played (the run's audio, as a test sees it).
class RecordedAudio {
  public:
    RecordedAudio() {
        auto device = std::make_unique<engine::NullAudioDevice>();
        _device = device.get();
        _audio = std::make_unique<engine::AudioSystem>(std::move(device));
        engine::AudioSystem::SetMain(_audio.get());
    }
    ~RecordedAudio() { engine::AudioSystem::SetMain(nullptr); }
    void Update(double seconds) { _audio->Update(seconds); }
    const std::vector<engine::PlayedSound>& Played() const { return _device->Played(); }

  private:
    std::unique_ptr<engine::AudioSystem> _audio;
    engine::NullAudioDevice* _device = nullptr;
};

// A ghost spawned and dressed as the race does it, replaying a carve, a jump and its landing on
// snow: it lays its trail and shows its effects from the recorded flags, and plays its sounds on
// voices of the ghost kind, quieter than a rider's, all without raising the rider's own events.
TEST(RiderPresentation, ARacingGhostLaysItsTrailShowsItsEffectsAndPlaysItsSoundsQuieter) {
    MainDataFolder main;
    RecordedAudio audio;
    engine::Runtime runtime;
    const TrackLayers layers = TrackLayers::Ensure();
    engine::Scene& scene = runtime.Scenes().ActiveScene();
    scene.GetOrAddSystem<engine::PhysicsScene>();
    engine::GameObject& ground = scene.CreateObject("Snow");
    ground.SetLayer(layers.track);
    ground.GetTransform().SetPosition(engine::Vec3(0.0f, -1.0f, 0.0f));
    ground.AddComponent<engine::BoxCollider>()->SetSize(engine::Vec3(200.0f, 2.0f, 400.0f));

    // Riding down +Z and drifting right (a carve), the jump button held from 0.5 s, let go as
    // the board leaves the snow at 1 s; in the air for 0.6 s, then riding on.
    auto recording = std::make_shared<GhostData>(0.1f);
    for (int i = 0; i < 40; ++i) {
        const bool air = i >= 10 && i < 16;
        GhostData::Snapshot s;
        s.inputField = air ? 0 : GhostData::c_grounded;
        if (i >= 5 && i < 10) {
            s.inputField |= GhostData::c_inputJump | GhostData::c_inputBoost;
        }
        const float t = static_cast<float>(i);
        s.SetPosVector({0.5f * t, air ? 2.0f : 0.0f, 1.6f * t});
        recording->recordedData.push_back(s);
    }
    engine::GameObject& start = scene.CreateObject("SpawnPoint_0");
    GhostController* ghost = SpawnGhostRider(start.GetTransform(), RaceRig::RiderConfig(), recording);
    ASSERT_NE(ghost, nullptr);
    auto* fx = ghost->GetGameObject().GetComponentInChildren<PlayerFx>(true);
    ASSERT_NE(fx, nullptr);
    ASSERT_NE(ghost->GetGameObject().GetComponent<PlayerSound>(), nullptr);
    Trail* trail = nullptr;
    for (Trail* candidate : scene.FindComponents<Trail>()) {
        trail = candidate;
    }
    ASSERT_NE(trail, nullptr);
    int ridersOwn = 0;
    auto landed = ghost->OnLand.Subscribe([&](bool) { ++ridersOwn; });
    auto jumped = ghost->OnStartJump.Subscribe([&] { ++ridersOwn; });

    ghost->PlayGhostData();
    bool cruised = false, jumpShown = false, landingShown = false;
    for (int frame = 0; frame < 180; ++frame) {  // 3 s
        runtime.Tick(1.0f / 60.0f);
        audio.Update(1.0 / 60.0);
        cruised = cruised || fx->cruise.psys->IsPlaying();
        jumpShown = jumpShown || fx->jump.psys->IsPlaying();
        landingShown = landingShown || fx->landSuccess.psys->IsPlaying();
    }
    EXPECT_GT(trail->NextMarkIndex(), 10) << "the carve and the ride after the landing leave marks";
    EXPECT_TRUE(cruised);
    EXPECT_TRUE(jumpShown);
    EXPECT_TRUE(landingShown);
    EXPECT_EQ(ridersOwn, 0);

    std::set<std::string> clips;
    for (const engine::PlayedSound& sound : audio.Played()) {
        EXPECT_EQ(sound.kind, GhostController::c_voiceKind) << sound.clip;
        EXPECT_LE(sound.volume, ghost->soundLoudness) << sound.clip;
        clips.insert(sound.clip);
    }
    for (const char* clip : {"rider_cruise", "rider_jump", "rider_land."}) {
        EXPECT_TRUE(
            std::any_of(clips.begin(), clips.end(),
                        [&](const std::string& played) { return played.find(clip) != std::string::npos; }))
            << clip << " was not played";
    }
}

}  // namespace
}  // namespace game::testing
