/*
 * Plays short made-up recordings through a GhostController and checks what it reports on the way.
 * The fixture builds the ghost's object tree in a running scene, LiftThenRide makes the samples,
 * and Run moves time on in fixed steps. Each test sets a recording before starting playback, then
 * compares seat, input, charge and visibility with the sample reached by then.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "game/ghosts/GhostController.h"
#include "game/race/track/TrackLayers.h"
#include "tests/game/ghosts/GhostRiderSupport.h"

namespace game {
namespace {

class GhostControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TrackLayers::Ensure();
        engine::Scene& scene = runtime.Scenes().ActiveScene();
        scene.GetOrAddSystem<engine::PhysicsScene>();
        engine::GameObject& object = scene.CreateObject("Ghost");
        // The object stays inactive until the body, collider, config and roots are in place, so
        // the controller becomes active with all of them set.
        object.SetActive(false);
        auto* body = object.AddComponent<engine::Rigidbody>();
        // The scene has no ground, so gravity would pull the ghost down and away from its recorded
        // path.
        body->SetUseGravity(false);
        object.AddComponent<engine::CapsuleCollider>();
        engine::GameObject& model = object.CreateChild("Model");
        engine::GameObject& trick = model.CreateChild("Trick");
        engine::GameObject& spin = trick.CreateChild("Spin");
        ghost = object.AddComponent<GhostController>();
        ghost->config = &testing::ShippedRiderTuning();
        ghost->geometryRoot = &model.GetTransform();
        ghost->trickRoot = &trick.GetTransform();
        ghost->spinRoot = &spin.GetTransform();
        object.SetActive(true);
        // The flag is true when a lap ends and playback goes on, and false when the recording
        // itself has ended.
        subs.push_back(ghost->OnGhostRaceCompleted.Subscribe(
            [this](GhostController&, bool continuing) { completions.push_back(continuing); }));
    }

    // Samples 1 m apart down +Z: 0..3 seated on a lift with movement off, then riding;
    // sample 6 turns right a little and carries bonus charge.
    static std::shared_ptr<GhostData> LiftThenRide(int samples) {
        auto data = std::make_shared<GhostData>(0.1f);
        for (int i = 0; i < samples; ++i) {
            GhostData::Snapshot s;
            s.inputField =
                i < 4 ? GhostData::c_seated | GhostData::c_movementDisabled : GhostData::c_grounded;
            if (i == 6) {
                s.inputField |= GhostData::c_inputRight | GhostData::c_hasBonus;
            }
            // The ghost waits at z = 0 for four samples and is at z = 4 in the next, so with 12
            // samples the last one lies at z = 11.
            s.SetPosVector({0.0f, 0.0f, i < 4 ? 0.0f : static_cast<float>(i)});
            data->recordedData.push_back(s);
        }
        return data;
    }

    void Run(float seconds) {
        // Adding 0.5 rounds to whole ticks, so 0.1 s is 5 ticks even if the division comes out
        // slightly low.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) {
            runtime.Tick(0.02f);
        }
    }

    engine::Runtime runtime;
    GhostController* ghost = nullptr;
    std::vector<bool> completions;
    std::vector<engine::Subscription> subs;
};

TEST_F(GhostControllerTest, ShortRecordingsDoNotStart) {
    // Three samples are too few to start, and the ghost keeps its movement disabled as it was
    // before.
    ghost->SetRecording(LiftThenRide(3));
    ghost->PlayGhostData();
    EXPECT_FALSE(ghost->IsReplaying());
    EXPECT_TRUE(ghost->MovementDisabed());
    EXPECT_FLOAT_EQ(ghost->fadeGeoMultiplier, 0.325f);
}

TEST_F(GhostControllerTest, ReplaysLapsFlagsAndTheEndOfTheRecording) {
    ghost->SetRecording(LiftThenRide(12));
    ghost->PlayGhostData();
    ASSERT_TRUE(ghost->IsReplaying());
    EXPECT_FALSE(ghost->MovementDisabed());

    Run(0.45f);  // samples 0..3 applied: seated
    EXPECT_TRUE(ghost->Seated());
    EXPECT_TRUE(completions.empty());
    Run(0.1f);  // sample 4 leaves the seat: a lap ended
    EXPECT_FALSE(ghost->Seated());
    EXPECT_EQ(completions, (std::vector<bool>{true}));
    EXPECT_EQ(ghost->GetTotalBonusSpeedChargeValue(), 0.0f);

    Run(0.2f);  // sample 6: full right and bonus
    EXPECT_EQ(ghost->TurnInput(), 1.0f);
    EXPECT_EQ(ghost->GetBonusSpeedChargeValue(), 1.0f);
    EXPECT_GT(ghost->GetHorizontalPush().z, 0.0f);
    EXPECT_GT(ghost->VisibilityValue(), 0.0f);

    // This brings the total to 1.35 s, past the 1.2 s that twelve samples at 0.1 s take. The
    // finish adds a single false to the one lap already reported.
    Run(0.6f);
    EXPECT_EQ(completions, (std::vector<bool>{true, false}));
    EXPECT_FALSE(ghost->IsReplaying());
    // Sample 6 alone carries the bonus flag, so the total has to outlast the samples after it as
    // well as the end of playback.
    EXPECT_EQ(ghost->GetTotalBonusSpeedChargeValue(), 1.0f) << "the charge stays shown to the end";
    EXPECT_GT(ghost->GetTransform().Position().z, 7.0f);
    EXPECT_TRUE(ghost->MovementDisabed());
    Run(1.0f);
    EXPECT_EQ(ghost->VisibilityValue(), 0.0f) << "a stopped ghost fades out";
}

}  // namespace
}  // namespace game
