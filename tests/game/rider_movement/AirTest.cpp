/*
 * Drives a rider through jumps, tricks, poses and spins in simulated time and checks what is
 * awarded and when. A typical test places a rider, subscribes to its events, sets the inputs
 * before every tick and then reads the counters its callbacks filled. Tricks and spins build up
 * charge in the air, and a safe landing turns it into bonus charge. Tests that call Restart lay
 * the ground again afterwards. SpinCount is also tested alone, without a scene.
 */
#include <vector>

#include "game/rider/tricks/PoseConfig.h"
#include "game/rider/tricks/TrickConfig.h"
#include "tests/game/rider_movement/RiderFixture.h"

namespace game::test {
namespace {

using engine::Quat;
using engine::Vec3;
namespace M = engine::MathOps;

class AirTest : public RiderFixture {
  protected:
    // The base fixture is set up first, because Ground needs the scene and the layers it provides.
    void SetUp() override {
        RiderFixture::SetUp();
        Ground(layers.track, Vec3(0.0f));
    }
    double FixedTime() const { return runtime->GetClock().FixedTime(); }

    // Highest point of a rider that jumps from rest after holding the boost for `boostSeconds`.
    float JumpApex(float boostSeconds) {
        // The rider starts 5 cm above the snow and gets 0.1 s to settle, so the jump begins from a
        // grounded state.
        PlayerController& rider = Rider(Vec3(0.0f, 0.05f, 0.0f));
        Run(0.1f);
        // With 0 seconds the loop is skipped and the hop is uncharged. Jump is held together with
        // boost, so the charge is still there when the release comes.
        for (float t = 0.0f; t < boostSeconds; t += c_step) {
            rider.SetBoostInput(true);
            rider.SetJumpInput(true);
            runtime->Tick(c_step);
        }
        // A jump is triggered by letting go, so the button is pressed once more before the
        // release. For the plain hop this is its one press.
        rider.SetJumpInput(true);
        rider.SetBoostInput(false);
        rider.SetJumpInput(false);
        // The ground lies at y = 0, so the highest y is also the height above the snow.
        float apex = 0.0f;
        for (float t = 0.0f; t < 1.5f; t += c_step) {
            runtime->Tick(c_step);
            apex = std::max(apex, rider.GetTransform().Position().y);
        }
        // Being grounded again after 1.5 s shows that the whole arc was sampled and the apex is
        // not cut short.
        EXPECT_TRUE(rider.IsGrounded());
        return apex;
    }
};

TEST_F(AirTest, ChargedJumpClearsMoreThanAPlainHop) {
    const float hop = JumpApex(0.0f);
    Restart();
    Ground(layers.track, Vec3(0.0f));
    const float charged = JumpApex(0.6f);
    EXPECT_GT(hop, 0.35f) << "even an uncharged hop clears the grounded band";
    EXPECT_LT(hop, 0.8f);
    EXPECT_GT(charged, 1.1f);
    EXPECT_LT(charged, 2.0f);
}

TEST_F(AirTest, ProbePausesAfterAJump) {
    PlayerController& rider = Rider(Vec3(0.0f, 0.05f, 0.0f));
    Run(0.1f);
    ASSERT_TRUE(rider.IsGrounded());
    rider.SetJumpInput(true);
    rider.SetJumpInput(false);
    // The release leaves the jump pending, and it reads true until a tick has dealt with it.
    EXPECT_TRUE(rider.JumpInput());
    int airborneSteps = 0;
    for (int step = 0; step < 10; ++step) {
        runtime->Tick(c_step);
        airborneSteps += rider.IsGrounded() ? 0 : 1;
    }
    EXPECT_EQ(airborneSteps, 10) << "for 0.22 s after a jump the rider counts as airborne";
}

// Rolling off an edge, the held jump stays armed for the grace time.
TEST_F(AirTest, JumpGraceAfterRollingOffAnEdge) {
    // The two waits lie on either side of the 0.22 s grace time: 0.2 s still jumps, 0.25 s is too
    // late.
    for (const float wait : {0.2f, 0.25f}) {
        SCOPED_TRACE(wait);
        Restart();
        Ground(layers.track, Vec3(0.0f));
        PlayerController& rider = Rider(Vec3(0.0f, 0.05f, 0.0f));
        int jumps = 0;
        engine::Subscription sub = rider.OnStartJump.Subscribe([&jumps] { ++jumps; });
        Run(0.1f);
        double lastGrounded = 0.0;
        rider.GetTransform().SetPosition(Vec3(0.0f, 3.0f, 0.0f));  // the edge: the snow drops away
        // The grounded flag is that of the last tick, so it can still be true just after the move.
        // The time is therefore noted before each tick until the flag drops, and the wait counts
        // from the last note. The 1e-3 absorbs rounding in the summed step times, which could
        // otherwise add a step.
        do {
            if (rider.IsGrounded()) {
                lastGrounded = FixedTime();
            }
            rider.SetJumpInput(true);
            runtime->Tick(c_step);
        } while (rider.IsGrounded() || FixedTime() - lastGrounded < wait - 1e-3);
        rider.SetJumpInput(false);
        // No tick follows the release, so the jump event has to be raised by the time
        // SetJumpInput(false) returns.
        EXPECT_EQ(jumps, wait < 0.22f ? 1 : 0);
    }
}

TEST_F(AirTest, TrickButtonWithNothingToPerformShrugs) {
    PlayerController& rider = Rider(Vec3(0.0f, 28.0f, 0.0f));
    int attempts = 0;
    engine::Subscription sub = rider.OnNoTrickAttempt.Subscribe([&attempts] { ++attempts; });
    rider.SetTrickInput(false);  // armed once the button is up in the air
    runtime->Tick(c_step);
    for (float t = 0.0f; t < 0.5f; t += c_step) {
        rider.SetTrickInput(true);
        runtime->Tick(c_step);
        EXPECT_EQ(rider.AirPose(), -1);
    }
    // The button stayed down for half a second, yet the attempt counts once per press and not once
    // per step.
    EXPECT_EQ(attempts, 1);
    ASSERT_TRUE(rider.AcquireTrick(ShippedAssets().tricks.Find("Shifty")));
    rider.SetTrickInput(true);
    runtime->Tick(c_step);
    EXPECT_EQ(rider.AirPose(), -2) << "a trick and no pose";
    EXPECT_FALSE(rider.AcquireTrick(static_cast<const TrickConfig*>(nullptr)));
}

TEST_F(AirTest, HeldTrickIsAwardedAndBankedOnASafeLanding) {
    PlayerController& rider = Rider(Vec3(0.0f, 20.0f, 0.0f));
    const TrickConfig* shifty = ShippedAssets().tricks.Find("Shifty");
    ASSERT_TRUE(rider.AcquireTrick(shifty));
    std::vector<float> awards;
    engine::Subscription sub = rider.OnTrickSuccess.Subscribe(
        [&awards](const TrickConfig*, const PoseConfig*, float charge) { awards.push_back(charge); });
    bool safe = false;
    engine::Subscription land = rider.OnLand.Subscribe([&safe](bool s) { safe = s; });
    rider.SetTrickInput(false);
    runtime->Tick(c_step);
    // The extra 0.05 s carries the hold just past the trick's duration, so one completion is
    // certain, while a second would need another full duration.
    for (float t = 0.0f; t < shifty->trickData.duration + 0.05f; t += c_step) {
        rider.SetTrickInput(true);
        runtime->Tick(c_step);
    }
    ASSERT_EQ(awards.size(), 1u);
    EXPECT_FLOAT_EQ(awards[0], shifty->trickData.trickSuccessChargeBonus);
    // Still in the air, the award is only potential. The checks after the landing expect this
    // value back at 0 and the amount moved to the bonus charge.
    EXPECT_FLOAT_EQ(rider.GetAbsolutePotentialBonusSpeedChargeValue(),
                    shifty->trickData.trickSuccessChargeBonus);
    // The condition also feeds the input: it lets the trick button go before each grounded check,
    // so no further trick is performed on the way down.
    EXPECT_TRUE(RunUntil(
        [&] {
            rider.SetTrickInput(false);
            return rider.IsGrounded();
        },
        3.0f));
    EXPECT_TRUE(safe);
    EXPECT_EQ(rider.CurrentTrick(), nullptr) << "a performed trick is used up";
    EXPECT_EQ(rider.GetAbsolutePotentialBonusSpeedChargeValue(), 0.0f);
    // The bonus charge may already have dropped a little by the time it is read, so up to one unit
    // of loss is accepted.
    EXPECT_GT(rider.BonusChargeLevel(), shifty->trickData.trickSuccessChargeBonus - 1.0f);
}

TEST_F(AirTest, ReleasedBeforeTouchdownTheThresholdTrickIsLost) {
    const TrickConfig* shifty = ShippedAssets().tricks.Find("Shifty");
    for (const bool holdThrough : {false, true}) {
        SCOPED_TRACE(holdThrough);
        Restart();
        Ground(layers.track, Vec3(0.0f));
        // Falls about 0.5 s: past the trick's threshold, short of its duration.
        PlayerController& rider = Rider(Vec3(0.0f, 3.6f, 0.0f));
        rider.AcquireTrick(shifty);
        int awards = 0;
        engine::Subscription sub = rider.OnTrickSuccess.Subscribe(
            [&awards](const TrickConfig*, const PoseConfig*, float) { ++awards; });
        rider.SetTrickInput(false);
        runtime->Tick(c_step);
        float held = 0.0f;
        // The 2 s limit ends the loop if the rider never lands, and the assertion after it then
        // reports that.
        while (!rider.IsGrounded() && held < 2.0f) {
            // In the first case the button goes up 0.02 s past the threshold, so the trick is far
            // enough along but no longer held at touchdown. In the second it stays down until the
            // landing, which pays.
            const bool press = holdThrough || held < shifty->trickData.successTimeThreshold + 0.02f;
            rider.SetTrickInput(press);
            runtime->Tick(c_step);
            held += c_step;
        }
        ASSERT_TRUE(rider.IsGrounded());
        // The fall has to be shorter than the full duration. Otherwise the award could come from a
        // completed trick and not from the threshold.
        ASSERT_LT(held, shifty->trickData.duration);
        EXPECT_EQ(awards, holdThrough ? 1 : 0);
    }
}

// The spin counts half turns at a safe landing; nothing below 90 degrees.
TEST_F(AirTest, SpinSteeredInTheAirIsAwardedInHalfTurns) {
    PlayerController& rider = Rider(Vec3(0.0f, 25.0f, 0.0f));
    std::vector<float> spins;
    float charge = 0.0f;
    engine::Subscription sub = rider.OnSpinSuccess.Subscribe([&](float degrees, float c) {
        spins.push_back(degrees);
        charge = c;
    });
    bool safe = false;
    engine::Subscription land = rider.OnLand.Subscribe([&safe](bool s) { safe = s; });
    for (float t = 0.0f; t < 0.8f; t += c_step) {
        rider.SetTurnInput(1.0f);
        runtime->Tick(c_step);
    }
    EXPECT_TRUE(rider.SpinStarted());
    // The spin is read while still airborne, as the reference for the degrees awarded at the
    // landing.
    const float spun = rider.Spin().spunDegrees;
    EXPECT_TRUE(RunUntil(
        [&] {
            rider.SetTurnInput(0.0f);
            return rider.IsGrounded();
        },
        3.0f));
    ASSERT_TRUE(safe);
    ASSERT_EQ(spins.size(), 1u);
    // A spin of 260 degrees gives 260 / 180 = 1.44, which rounds to one half turn and is reported
    // as 180.
    EXPECT_FLOAT_EQ(spins[0], 180.0f * std::round(spun / 180.0f));
    // The charge grows with the half turns: a reported 360 pays twice the minimum per half
    // rotation.
    EXPECT_FLOAT_EQ(charge, ShippedTuning().airSpinMinCoolnessPerHalfRotation * spins[0] / 180.0f);
    EXPECT_GT(rider.BonusChargeLevel(), charge - 1.0f) << "banked at the landing";
}

TEST_F(AirTest, PoseRunsOutAfterItsDurationAndTrickRatioStaysInRange) {
    PlayerController& rider = Rider(Vec3(0.0f, 0.05f, 0.0f));
    const PoseConfig* indy = ShippedAssets().poses.Find("Indy");
    ASSERT_NE(indy, nullptr);
    std::vector<const PoseConfig*> updates;
    engine::Subscription sub =
        rider.OnPoseAquisitionUpdate.Subscribe([&updates](const PoseConfig* p) { updates.push_back(p); });
    ASSERT_TRUE(rider.AquirePose(indy));
    ASSERT_TRUE(rider.AcquireTrick(ShippedAssets().tricks.Find("Shifty")));
    // Half of the pose's duration has passed, so about 0.5 of it remains. The 0.02 allows for the
    // time lost to whole steps.
    Run(indy->poseData.duration * 0.5f);
    EXPECT_NEAR(rider.GetRemainingPoseValue(), 0.5f, 0.02f);
    EXPECT_EQ(rider.GetCurrentTrickCompletenessRatio(), 0.0f) << "0 on the ground";
    Run(indy->poseData.duration * 0.5f + 0.1f);
    EXPECT_EQ(rider.CurrentPose(), nullptr);
    // The event fires twice: with the pose when it is acquired, and with null when it runs out.
    EXPECT_EQ(updates, (std::vector<const PoseConfig*>{indy, nullptr}));
    EXPECT_EQ(rider.GetRemainingPoseValue(), 0.0f);

    // Held through several completions in a long fall, the ratio never passes 1.
    rider.GetTransform().SetPosition(Vec3(0.0f, 29.0f, 0.0f));
    // The rider was on the ground until now. This tick puts it in the air before the button is
    // released, which is what arms the trick.
    runtime->Tick(c_step);
    rider.SetTrickInput(false);
    runtime->Tick(c_step);
    for (float t = 0.0f; t < 1.2f; t += c_step) {
        rider.SetTrickInput(true);
        runtime->Tick(c_step);
        EXPECT_LE(rider.GetCurrentTrickCompletenessRatio(), 1.0f);
    }
}

TEST(SpinCountTest, HalfTurnsRoundToTheNearestAndHalvesToEven) {
    struct Case {
        float degrees;
        int halfTurns;
    };
    for (const Case c :
         {Case{80, 0}, Case{170, 1}, Case{260, 1}, Case{280, 2}, Case{450, 2}, Case{-540, 3}}) {
        // The count is |degrees| / 180, rounded: 260 gives 1.44 and so 1, 280 gives 1.56 and so 2.
        // At 450 the value is exactly 2.5 and goes to the even 2, where std::round would give 3. A
        // spin to the left counts the same, so -540 gives 3.
        SpinCount spin;
        const bool started = spin.Add(c.degrees, c.degrees, false, 0.0f);
        EXPECT_EQ(spin.HalfTurns(), c.halfTurns) << c.degrees;
        EXPECT_EQ(started, c.halfTurns > 0) << c.degrees;
    }
    SpinCount turning;
    // 200 degrees is 1.11 half turns, which rounds to one, so the pose's value counts once.
    turning.Add(200.0f, 1.0f, true, 9.0f);
    EXPECT_FLOAT_EQ(turning.potentialBonusFromSpins, 10.0f) << "a pose pays per half turn spun";
    // The opposite sign drops the 200 degrees, leaving -30 instead of 170. As -30 is too little
    // for a half turn, the earlier count of 1 is kept.
    turning.Add(-30.0f, -1.0f, true, 9.0f);
    EXPECT_FLOAT_EQ(turning.spunDegrees, -30.0f) << "a change of direction starts the count over";
    EXPECT_EQ(turning.HalfTurns(), 1) << "the last count past 90 still stands";
}

}  // namespace
}  // namespace game::test
