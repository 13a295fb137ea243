/*
 * Covers how a rider is put somewhere or held still outside normal riding: delayed warps, resets
 * to the spawn point or the last checkpoint, checkpoint counting across laps, and gestures while
 * movement is disabled. Each test makes its own rider, subscribes a counter or a list to one of
 * the rider's events and then calls the rider directly. Where an effect needs time, Run advances
 * the simulation between the call and the checks, so the length of each Run is part of what is
 * tested.
 */
#include "game/rider/props/Checkpoint.h"
#include "tests/game/rider_movement/RiderFixture.h"

namespace game::test {
namespace {

using engine::Vec3;
namespace M = engine::MathOps;

class StagingTest : public RiderFixture {
  protected:
    void SetUp() override {
        RiderFixture::SetUp();
        Ground(layers.track, Vec3(0.0f));
        // The spawn object is only placed here. A test that resets without a checkpoint has to
        // hand its transform to the rider's startPos itself.
        start = &scene().CreateObject("SpawnPoint_0");
        start->GetTransform().SetPosition(Vec3(0.0f, 0.05f, 0.0f));
    }
    engine::GameObject* start = nullptr;
};

TEST_F(StagingTest, WarpWithADelayHappensAtMidTime) {
    PlayerController& rider = Rider(Vec3(0.0f, 0.05f, 0.0f));
    int delayed = 0;
    engine::Subscription sub = rider.OnWarpWithDelay.Subscribe([&delayed](float) { ++delayed; });
    bool done = false;
    rider.WarpToPosition(
        Vec3(5.0f, 0.05f, 0.0f), engine::kIdentityRotation, 0.0f, [&done] { done = true; }, true);
    EXPECT_TRUE(done);
    EXPECT_EQ(delayed, 0);
    EXPECT_EQ(rider.GetTransform().Position().x, 5.0f);

    // Cleared because the first warp left it true, which would hide a callback that came too late.
    done = false;
    rider.WarpToPosition(
        Vec3(20.0f, 0.05f, 0.0f), engine::kIdentityRotation, 0.5f, [&done] { done = true; }, true);
    EXPECT_EQ(delayed, 1);
    // The warp falls at half the 0.5 s delay, at 0.25 s: after 0.2 s the rider has not moved, and
    // after 0.3 s in all it has arrived.
    Run(0.2f);
    EXPECT_FALSE(done);
    EXPECT_LT(rider.GetTransform().Position().x, 10.0f);
    Run(0.1f);
    EXPECT_TRUE(done);
    EXPECT_NEAR(rider.GetTransform().Position().x, 20.0f, 0.01f);
}

TEST_F(StagingTest, ResetWithoutCheckpointReturnsToTheSpawnPoint) {
    PlayerController& rider = Rider(Vec3(0.0f, 0.05f, 0.0f));
    rider.startPos = &start->GetTransform();
    int resets = 0;
    engine::Subscription sub = rider.OnReset.Subscribe([&resets] { ++resets; });
    rider.SetDirectionalSpeed(Vec3(0.0f, 0.0f, 10.0f));
    Run(1.0f);
    rider.ResetPosition(true);
    EXPECT_TRUE(rider.MovementDisabed());
    Run(0.6f);
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(rider.MovementDisabed());
    EXPECT_LT(glm::length(rider.GetTransform().Position() - start->GetTransform().Position()), 0.3f);

    rider.SetMovementDisabed(true);
    rider.ResetPosition(true);
    EXPECT_EQ(resets, 1) << "ignored while movement is disabled";
}

TEST_F(StagingTest, SameCheckpointCountsOnceUntilTheNextLap) {
    PlayerController& rider = Rider(Vec3(0.0f, 0.05f, 0.0f));
    rider.startPos = &start->GetTransform();
    engine::GameObject& gate = scene().CreateObject("Checkpoint_1");
    gate.GetTransform().SetPosition(Vec3(0.0f, 0.05f, 50.0f));
    auto* checkpoint = gate.AddComponent<Checkpoint>();
    checkpoint->checkpointOrder = 1;
    int heard = 0;
    engine::Subscription sub = rider.OnCheckpoint.Subscribe([&heard](const Checkpoint*) { ++heard; });
    EXPECT_TRUE(rider.Checkpoint(*checkpoint));
    EXPECT_FALSE(rider.Checkpoint(*checkpoint));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(rider.CurrentyOverridenResetPoint(), &gate.GetTransform());
    // With false the move happens inside the call, so the position is read without a Run in
    // between.
    rider.ResetPosition(false);
    EXPECT_NEAR(rider.GetTransform().Position().z, 50.0f, 1e-4f) << "a reset goes to the last checkpoint";
    rider.Lap(1, 3, 0.0f);
    EXPECT_EQ(rider.CurrentyOverridenResetPoint(), nullptr);
    EXPECT_TRUE(rider.Checkpoint(*checkpoint));
    EXPECT_EQ(heard, 2);
}

TEST_F(StagingTest, GesturesOnlyWhileHeldAndMovementEventsOnChange) {
    PlayerController& rider = Rider(Vec3(0.0f, 0.05f, 0.0f));
    std::vector<bool> changes;
    engine::Subscription sub =
        rider.OnMovementStatusChange.Subscribe([&changes](bool on) { changes.push_back(on); });
    rider.PlayGesture(PlayerController::Gesture::cheer);
    EXPECT_FALSE(rider.Action()) << "no gestures while racing";
    rider.SetMovementDisabed(true);
    // The repeated call changes nothing and must raise no event. The event carries whether
    // movement is on, the opposite of the argument, hence false and then true.
    rider.SetMovementDisabed(true);
    rider.PlayGesture(PlayerController::Gesture::slap);
    EXPECT_TRUE(rider.Action());
    rider.SetMovementDisabed(false);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace game::test
