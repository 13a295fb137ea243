/*
 * Tests the landing verdict in two ways: JudgeLanding alone over a table of hand-built situations,
 * then a whole rider dropped sideways onto snow in a ticking runtime. Table cases start from
 * Landing, which sets only the velocity and the board rotation, so every other field keeps its
 * default until a case changes it. The simulated test follows what the verdict leads to, from the
 * OnLand value to the moment the rider is up again.
 */
#include <vector>

#include "tests/game/rider_movement/RiderFixture.h"

namespace game::test {
namespace {

using engine::Quat;
using engine::Vec3;
namespace M = engine::MathOps;
using Reason = FailedLandingReason;

struct LandingCase {
    const char* what;
    LandingSituation situation;
    bool safe;
    Reason reason;
};

LandingSituation Landing(const Vec3& velocity, float boardYaw, float boardPitch = 0.0f) {
    LandingSituation s;
    s.bodyVelocity = velocity;
    // The pitch applies first, about the board's own right axis, and the yaw then turns the
    // pitched board about world up.
    s.boardRotation = M::AngleAxis(boardYaw, engine::kVecUp) * M::AngleAxis(boardPitch, engine::kVecRight);
    return s;
}

TEST(LandingJudgeTest, CleanAndFailedLandings) {
    // Travels at 16 along +Z, so a yaw of 90 puts all 16 across the board and fails, while the
    // case that travels at 1 passes at the same yaw.
    const Vec3 cruise(0.0f, -6.0f, 16.0f);
    std::vector<LandingCase> cases = {
        {"straight and level", Landing(cruise, 0), true, Reason::none},
        {"landed switch (backwards) is still clean", Landing(cruise, 180), true, Reason::none},
        {"twenty degrees off the line", Landing(cruise, 20), true, Reason::none},
        {"sideways at cruise", Landing(cruise, 90), false, Reason::highLateralSpeed},
        {"sideways but nearly stopped", Landing(Vec3(0.0f, -6.0f, 1.0f), 90), true, Reason::none},
        {"nose far down", Landing(cruise, 0, 70), false, Reason::boardVerticalAngle},
        {"upside down", Landing(cruise, 0, 180), false, Reason::boardVerticalAngle},
    };
    // Same velocity and yaw as "sideways at cruise", so the railing flag alone turns the verdict.
    LandingCase rail{"sideways on a rail", Landing(cruise, 90), true, Reason::none};
    rail.situation.railing = true;
    cases.push_back(rail);
    LandingCase hop{"a short hop cannot fail", Landing(cruise, 0, 180), true, Reason::immuneToFalling};
    hop.situation.sinceGrounded = 0.1f;
    cases.push_back(hop);
    LandingCase jumped{"just after a jump", Landing(cruise, 90), true, Reason::immuneToFalling};
    jumped.situation.sinceJump = 0.1f;
    cases.push_back(jumped);
    LandingCase held{"movement disabled", Landing(cruise, 90), true, Reason::immuneToFalling};
    held.situation.movementDisabled = true;
    cases.push_back(held);

    for (const LandingCase& c : cases) {
        // Starts from a value no case expects, so a JudgeLanding that leaves the reason unwritten
        // fails the check.
        Reason reason = Reason::anything;
        EXPECT_EQ(JudgeLanding(ShippedTuning(), c.situation, reason), c.safe) << c.what;
        EXPECT_EQ(reason, c.reason) << c.what;
    }
}

// A rider thrown sideways onto the snow falls, loses its charge, lies at least failDuration and gets up only
// once nearly stopped.
TEST_F(RiderFixture, FailedLandingThrowsTheRiderAndItGetsUpLater) {
    Ground(layers.track, Vec3(0.0f));
    PlayerControllerConfig tuning = ShippedTuning();
    tuning.failSlowdownSpeed = 0.0f;  // the body does not turn toward its flight, so it lands sideways
    PlayerController& rider = Rider(Vec3(0.0f, 1.0f, 0.0f), engine::kIdentityRotation, tuning);
    rider.AddChargeValue(tuning.maxBonusChargeLevel);
    std::vector<bool> landings;
    engine::Subscription sub = rider.OnLand.Subscribe([&landings](bool safe) { landings.push_back(safe); });
    // The rider is unrotated and faces +Z, so a speed along X is all sideways.
    rider.SetDirectionalSpeed(Vec3(15.0f, 0.0f, 0.0f));
    ASSERT_TRUE(RunUntil([&] { return rider.IsGrounded(); }, 1.0f));
    tuning.failSlowdownSpeed = ShippedTuning().failSlowdownSpeed;
    // Compares the whole list, so a second landing event would fail here too.
    ASSERT_EQ(landings, std::vector<bool>{false});
    EXPECT_EQ(rider.LastLandingFailReason(), Reason::highLateralSpeed);
    EXPECT_TRUE(rider.HasFailedLanding());
    EXPECT_EQ(rider.BonusChargeLevel(), 0.0f);
    rider.SetBoostInput(true);
    EXPECT_FALSE(rider.BoostInput()) << "a fallen rider cannot boost";

    const double fellAt = runtime->GetClock().Time();
    ASSERT_TRUE(RunUntil([&] { return !rider.HasFailedLanding(); }, 6.0f));
    EXPECT_GE(runtime->GetClock().Time() - fellAt, tuning.failDuration - 1e-3);
    EXPECT_LT(rider.GetAbsoluteHorizontalSpeedValue(), 0.1f);
}

}  // namespace
}  // namespace game::test
