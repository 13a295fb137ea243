/*
 * Plays a short ghost recording in the rig's scene and checks that the running mode is told about
 * the lap and the end. The test's mode joins the rig's usual ones through an extra configuration,
 * and the ghost is put together by hand from a body, a collider and the transforms it moves.
 * Nothing connects the two: the ghost has to find the mode by itself and call it, and the mode
 * notes the calls in order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "game/ghosts/GhostController.h"
#include "game/race/track/TrackLayers.h"
#include "tests/game/core/GameRig.h"
#include "tests/game/ghosts/GhostRiderSupport.h"

namespace game::testing {
namespace {

// A mode that races ghosts and notes what they tell it.
class GhostHearingMode : public TestMode, public IModeWithGhosts {
  public:
    GhostHearingMode() : TestMode(GameStates::SETUP_CHARACTERS) {}
    // Kept in order with the flag: true for a lap after which the ghost goes on, false for the
    // end. The pointers are only compared and are not owned.
    void OnGhostRaceCompleted(GhostController& ghost, bool isContinuing) override {
        heard.push_back({&ghost, isContinuing});
    }
    // Left empty on purpose of the check: the mode is told about the ghost even though it does not
    // list it.
    std::vector<GhostController*> Ghosts() const override { return {}; }
    std::vector<std::pair<GhostController*, bool>> heard;
};

class GhostHearingModeConfig : public GameModeConfig {
  public:
    GhostHearingModeConfig() : GameModeConfig("ghost_mode") {}
    std::unique_ptr<GameMode> CreateGameMode() const override { return std::make_unique<GhostHearingMode>(); }
};

GameManagerSettings WithGhostMode() {
    // Added to the rig's usual modes, so the lobby helper can select it by name like the others.
    GameManagerSettings settings = RigSettings();
    settings.gameModeConfigs.push_back(std::make_shared<GhostHearingModeConfig>());
    return settings;
}

// The running mode hears a ghost's laps and the end of its recording, without
// subscribing to anything: the ghost calls the mode that races ghosts.
TEST(GhostModeHook, TheRunningModeHearsEveryLapAndTheEnd) {
    TrackLayers::Ensure();
    GameRig rig(WithGhostMode());
    rig.OpenLobby(1, "ghost_mode");
    // The cast tells whether the lobby really started this mode. It is asserted because the
    // pointer is used at the end.
    auto* mode = dynamic_cast<GhostHearingMode*>(GameManager::Mode());
    ASSERT_NE(mode, nullptr);

    engine::Scene& scene = rig.runtime.Scenes().ActiveScene();
    scene.GetOrAddSystem<engine::PhysicsScene>();
    engine::GameObject& object = scene.CreateObject("Ghost");
    // Inactive while it is being built, so the controller does not come to life before its
    // configuration and transforms are set. It is switched on once they are all in place.
    object.SetActive(false);
    object.AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    object.AddComponent<engine::CapsuleCollider>();
    engine::GameObject& model = object.CreateChild("Model");
    engine::GameObject& trick = model.CreateChild("Trick");
    auto* ghost = object.AddComponent<GhostController>();
    ghost->config = &ShippedRiderTuning();
    ghost->geometryRoot = &model.GetTransform();
    ghost->trickRoot = &trick.GetTransform();
    ghost->spinRoot = &trick.CreateChild("Spin").GetTransform();
    object.SetActive(true);

    // Seated on a lift for two samples, then riding: one lap ends, then the recording.
    auto recording = std::make_shared<GhostData>(0.1f);
    for (int i = 0; i < 8; ++i) {
        GhostData::Snapshot s;
        // Samples 0 and 1 are seated and the other six are on the ground. The change at sample 2
        // is the single end of a lap in this recording.
        s.inputField = i < 2 ? GhostData::c_seated | GhostData::c_movementDisabled : GhostData::c_grounded;
        s.SetPosVector({0.0f, 0.0f, static_cast<float>(i)});
        recording->recordedData.push_back(s);
    }
    ghost->SetRecording(recording);
    ghost->PlayGhostData();
    // Long enough for the eight samples to run out, so the end is heard as well.
    rig.Seconds(1.5);
    using Heard = std::vector<std::pair<GhostController*, bool>>;
    // The whole list is compared, so a lap told twice, a second end or the wrong order would fail.
    EXPECT_EQ(mode->heard, (Heard{{ghost, true}, {ghost, false}}));
}

}  // namespace
}  // namespace game::testing
