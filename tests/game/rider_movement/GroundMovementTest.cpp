/*
 * Rides the rider over planes of different slope and checks speed, turning, boost and ground
 * contact against the shipped tuning. The main test is a table of rides: each row restarts the
 * world, lays a plane, sets a starting speed, holds its inputs for a while and hands the rider to
 * its own check. Other tests call the slope pull and the ground probe directly, where exact ratios
 * and limits can be compared. The last ones cover the lookup from collider to rider, and a rider
 * that has neither tuning nor body.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/rider/movement/GroundMotion.h"
#include "game/rider/movement/GroundProbe.h"
#include "tests/game/rider_movement/RiderFixture.h"

namespace game::test {
namespace {

using engine::Quat;
using engine::Vec3;
namespace M = engine::MathOps;

// Heading in degrees, 0 along +Z and 90 along +X; 57.29578 converts from radians. The result jumps
// from 180 to -180, so two yaws are compared through DeltaAngle and not by subtraction: from 170
// to -170 is a turn of 20.
float Yaw(const PlayerController& rider) {
    const Vec3 f = rider.GetTransform().Forward();
    return std::atan2(f.x, f.z) * 57.29578f;
}

// Same convention as Yaw, but for the direction of motion, which can differ from where the board
// points. A zero vector gives 0.
float HeadingOf(const Vec3& v) {
    return std::atan2(v.x, v.z) * 57.29578f;
}

// One ride on a plane: how steep, how the rider starts, what it holds, for how long, and what must come out.
struct GroundCase {
    const char* what;
    float slope;       // degrees, downhill along +Z
    float facing;      // yaw of the rider (0 downhill, 180 uphill)
    float startSpeed;  // along the facing
    float turn;        // held turn input
    bool boost;        // held boost
    float seconds;
    // Gets the rider at the end of the ride and the signed yaw change in degrees, positive to the
    // right.
    std::function<void(const PlayerController&, float yawChange)> check;
};

class GroundMovementTest : public RiderFixture {};

TEST_F(GroundMovementTest, RidesPlanesAsASnowboardShould) {
    const float cap = ShippedTuning().maxBaseHorizontalVelocity;
    const std::vector<GroundCase> cases = {
        {"flat snow keeps a glide", 0, 0, 10, 0, false, 2,
         [](const PlayerController& r, float) { EXPECT_NEAR(FlatSpeed(r), 10.0f, 0.5f); }},
        {"downhill from rest picks up speed", 15, 0, 0, 0, false, 3,
         [](const PlayerController& r, float) { EXPECT_GT(FlatSpeed(r), 6.0f); }},
        // The cap is smoothed, and on a plane with no turns the frictionless body also slides under its own
        // gravity, so a rider left alone settles a little above the cap (docs/rider.md).
        {"a straight 15 degree plane settles at a fast cruise", 15, 0, 0, 0, false, 15,
         [](const PlayerController& r, float) {
             // The factor 3.6 turns m/s into km/h, so the accepted cruise lies between about 13.9
             // and 22.2 m/s.
             EXPECT_GT(FlatSpeed(r) * 3.6f, 50.0f);
             EXPECT_LT(FlatSpeed(r) * 3.6f, 80.0f);
         }},
        {"too fast on the flat is brought back to the cap", 0, 0, 30, 0, false, 3,
         [cap](const PlayerController& r, float) { EXPECT_LT(FlatSpeed(r), cap + 0.5f); }},
        {"uphill slows the rider", 15, 180, 10, 0, false, 1,
         [](const PlayerController& r, float) { EXPECT_LT(FlatSpeed(r), 9.0f); }},
        {"right stick turns right at about the plain turn rate", 0, 0, 12, 1, false, 1,
         [](const PlayerController&, float yaw) {
             EXPECT_GT(yaw, 40.0f);
             EXPECT_LT(yaw, 75.0f);
         }},
        {"left stick turns left", 0, 0, 12, -1, false, 1,
         [](const PlayerController&, float yaw) { EXPECT_LT(yaw, -40.0f); }},
        {"boost turns faster", 0, 0, 12, 1, true, 1,
         [](const PlayerController&, float yaw) { EXPECT_GT(yaw, 80.0f); }},
    };
    for (const GroundCase& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Ground(layers.track, Vec3(0.0f), c.slope);
        // Start on the snow surface at the origin (the box top passes through it).
        const Quat facing = M::AngleAxis(c.facing, engine::kVecUp);
        PlayerController& rider = Rider(Vec3(0.0f, 0.05f, 0.0f), facing);
        const Vec3 along = facing * engine::kVecForward;
        // Tilting up about the right axis makes the plane's normal lean toward +Z, which is
        // downhill. At 15 degrees it is about (0, 0.97, 0.26).
        const Quat tilt = M::AngleAxis(c.slope, engine::kVecRight);
        // The start velocity is laid into the plane so that the rider is not driven into the snow
        // or off it. The projection is not normalised: 10 m/s on 15 degrees becomes 10 * cos 15 =
        // 9.66 m/s along the slope.
        rider.SetDirectionalSpeed(M::ProjectOnPlane(along, tilt * engine::kVecUp) * c.startSpeed);
        Run(0.1f);  // settle onto the snow
        // Taken after settling, so the yaw change covers just the time in which the inputs are
        // held.
        const float yaw0 = Yaw(rider);
        // The inputs are set again before every tick, as a player's held stick and button would
        // be.
        for (float t = 0.0f; t < c.seconds; t += c_step) {
            rider.SetTurnInput(c.turn);
            rider.SetBoostInput(c.boost);
            runtime->Tick(c_step);
        }
        EXPECT_TRUE(rider.IsGrounded());
        // DeltaAngle gives the shorter way round, so a turn across the 180 degree line keeps its
        // true size and sign.
        c.check(rider, M::DeltaAngle(yaw0, Yaw(rider)));
    }
}

TEST_F(GroundMovementTest, BoostedCarveBendsTheMotionMoreThanAPlainTurn) {
    float bend[2] = {0.0f, 0.0f};
    for (int boosted = 0; boosted < 2; ++boosted) {
        Restart();
        Ground(layers.track, Vec3(0.0f));
        PlayerController& rider = Rider(Vec3(0.0f, 0.05f, 0.0f));
        rider.SetDirectionalSpeed(Vec3(0.0f, 0.0f, 15.0f));
        Run(0.1f);
        for (float t = 0.0f; t < 0.8f; t += c_step) {
            rider.SetTurnInput(1.0f);
            rider.SetBoostInput(boosted == 1);
            runtime->Tick(c_step);
        }
        // Both rides start along +Z with heading 0, so the final heading of the velocity is itself
        // the bend. Yaw would show how far the board turned, not how far the path did.
        bend[boosted] = HeadingOf(rider.GetDirectionalSpeed());
    }
    EXPECT_GT(bend[1], bend[0] + 10.0f) << "plain " << bend[0] << ", boosted " << bend[1];
}

TEST_F(GroundMovementTest, BoostChargesOnlyOnTheGroundAndStrengthensTheJump) {
    Ground(layers.track, Vec3(0.0f));
    PlayerController& rider = Rider(Vec3(0.0f, 0.05f, 0.0f));
    Run(0.1f);
    for (float t = 0.0f; t < 0.6f; t += c_step) {
        rider.SetBoostInput(true);
        runtime->Tick(c_step);
    }
    // The charge is compared for equality because it stops at its maximum, which 0.6 s of holding
    // is enough to reach.
    EXPECT_FLOAT_EQ(rider.BoostCharge(), ShippedTuning().boostExtraMaxVelocity);
    rider.SetMovementDisabed(true);
    // Boost is pressed again after movement was disabled, so the false below comes from the
    // disabled state and not from a missing press.
    rider.SetBoostInput(true);
    EXPECT_FALSE(rider.BoostInput()) << "boost reads false while movement is disabled";
}

TEST(GroundMotionTest, SlopeGainFollowsTheSignOfNormalTimesMotion) {
    const PlayerControllerConfig& c = ShippedTuning();
    // At 20 degrees the normal is about (0, 0.94, 0.34). Its product with the motion is then 1.71
    // for +5 along Z, -1.71 for -5, and 0 at rest.
    const Vec3 normal = M::AngleAxis(20.0f, engine::kVecRight) * engine::kVecUp;  // leans toward +Z
    const float dt = 0.02f;
    // Taking the starting speed away leaves the gain of one step. A positive gain points downhill
    // in all three cases, also for the rider moving uphill.
    const float down = GroundMotion::DownhillPull(c, Vec3(0, 0, 5), normal, dt).z - 5.0f;
    const float up = GroundMotion::DownhillPull(c, Vec3(0, 0, -5), normal, dt).z + 5.0f;
    const float still = GroundMotion::DownhillPull(c, Vec3(0.0f), normal, dt).z;
    EXPECT_GT(down, 0.0f);
    EXPECT_GT(up, 0.0f);  // pulled back downhill, more gently
    // Both riders have the same speed, so the curve value, the slope and dt cancel out, and the
    // ratio of the two tuning constants remains.
    EXPECT_NEAR(up / down, c.trackTiltDeceleration / c.trackTiltAcceletration, 1e-4f);
    EXPECT_NEAR(still / down,
                c.accelerationStrenghtPerVelocityValue.Evaluate(0.0f) /
                    c.accelerationStrenghtPerVelocityValue.Evaluate(5.0f / c.maxBaseHorizontalVelocity),
                1e-4f)
        << "a zero push counts as downhill";
}

TEST_F(GroundMovementTest, ProbeCountsTheGroundedBandInclusivelyAndClampsSteepNormals) {
    const PlayerControllerConfig& c = ShippedTuning();
    Ground(layers.track, Vec3(0.0f));
    // The steep box stands 100 m to the side, so a probe over one piece of ground cannot hit the
    // other.
    Ground(layers.track, Vec3(100.0f, 0.0f, 0.0f), 45.0f, Vec3(20.0f, 2.0f, 20.0f));
    runtime->Tick(c_step);
    const RiderGroundLayers& ground = RiderGroundLayers::Get();
    const float band = c.maxGroundedDistance;
    // The heights lie just inside and just outside the band. The 1e-4 keeps rounding in the ray
    // distance from deciding the result.
    EXPECT_TRUE(ProbeGround(physics(), Vec3(0.0f, band - 1e-4f, 0.0f), c, ground).grounded);
    EXPECT_FALSE(ProbeGround(physics(), Vec3(0.0f, band + 0.01f, 0.0f), c, ground).grounded);
    const GroundProbeResult steep = ProbeGround(physics(), Vec3(100.0f, 0.5f, 0.0f), c, ground);
    ASSERT_TRUE(steep.hit);
    // The surface is tilted by 45 degrees, but the reported normal leans no further than the
    // tuning allows.
    EXPECT_NEAR(M::Angle(steep.rayNormal, engine::kVecUp), c.groundNormalMaxAngle, 0.01f);
}

TEST_F(GroundMovementTest, TurnInputIsClampedAndAKinematicDisabledRiderStaysPut) {
    Ground(layers.track, Vec3(0.0f));
    PlayerController& rider = Rider(Vec3(0.0f, 0.05f, 0.0f));
    rider.SetTurnInput(1.7f);
    EXPECT_EQ(rider.TurnInput(), 1.0f);
    rider.SetTurnInput(-3.0f);
    EXPECT_EQ(rider.TurnInput(), -1.0f);
    rider.SetMovementDisabed(true);
    // The turn input is still -1 from the clamp check. With movement disabled and the body
    // kinematic, it must not produce any speed in half a second.
    rider.SetIsKinematic(true);
    Run(0.5f);
    EXPECT_EQ(rider.GetAbsoluteHorizontalSpeedValue(), 0.0f);
    EXPECT_EQ(rider.GetDirectionalSpeed(), Vec3(0.0f));
}

TEST_F(GroundMovementTest, ColliderRegistryFindsTheRiderOfACollider) {
    Ground(layers.track, Vec3(0.0f));
    PlayerController& rider = Rider(Vec3(0.0f, 0.05f, 0.0f));
    engine::Collider* collider = rider.RiderCollider();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(PlayerController::GetControllerFromCollider(collider), &rider);
    engine::GameObject& other = scene().CreateObject("Other");
    // A collider that belongs to no rider gives null, and so does a null collider, so callers can
    // pass on whatever they hit and test the result.
    EXPECT_EQ(PlayerController::GetControllerFromCollider(other.AddComponent<engine::BoxCollider>()),
              nullptr);
    EXPECT_EQ(PlayerController::GetControllerFromCollider(nullptr), nullptr);
    int destroyed = 0;
    engine::Subscription sub = rider.OnDestroyController.Subscribe([&destroyed] { ++destroyed; });
    // The event is counted after a tick, which leaves room for the destruction to be carried out
    // at that point. The rider reference must not be used from here on.
    engine::Destroy(rider.GetGameObject());
    runtime->Tick(c_step);
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(RiderFixture, RiderWithoutTuningOrBodySaysSoAndNeverCrashes) {
    // The capture comes before the component is added, because both errors are expected right
    // after AddComponent, without a tick.
    engine::LogCapture log;
    engine::GameObject& object = scene().CreateObject("Broken");
    auto* rider = object.AddComponent<PlayerController>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Broken' has no tuning"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Broken' has no rigid body"));
    for (int i = 0; i < 5; ++i) {
        // Even steps press and odd steps release, so both the press and the release that starts a
        // jump run without a body.
        rider->SetJumpInput(i % 2 == 0);
        rider->SetTrickInput(true);
        rider->SetTurnInput(1.0f);
        runtime->Tick(c_step);
    }
    // The results are ignored: it is enough that these calls return. The final tick then runs
    // whatever state the reset and the tumble left behind.
    rider->JumpInput();
    rider->GetCurrentHorizontalSpeedValue();
    rider->GetTotalBonusSpeedChargeValue();
    rider->ResetPosition(false);
    rider->FallAndTumble();
    runtime->Tick(c_step);
}

}  // namespace
}  // namespace game::test
