#include <algorithm>
#include <cmath>

#include "game/rider/tricks/TrickConfig.h"
#include "tests/game/rider_movement/RiderFixture.h"

namespace game::test {
namespace {

using engine::Quat;
using engine::Vec3;
namespace M = engine::MathOps;

class RailTest : public RiderFixture {
  protected:
    void SetUp() override {
        RiderFixture::SetUp();
        Ground(layers.track, Vec3(0.0f));
        // A 16 m box rail along +Z from z = 12 to 28, its top 0.6 m above the snow.
        Rail(Vec3(0.0f, 0.5f, 20.0f), 16.0f, 0.6f)
            .GetTransform()
            .SetRotation(M::AngleAxis(90.0f, engine::kVecUp));
    }
    // The stick a rider who watches the balance gives.
    static float Balancing(const PlayerController& rider) {
        return std::clamp(-rider.GetRailBallance() * 3.0f, -1.0f, 1.0f);
    }
};

// A rider with a finished trick drops onto the rail: the touchdown counts as a safe landing but the charge
// stays pending and grows while grinding; the step onto the snow at the end banks it.
TEST_F(RailTest, GrindKeepsChargePendingUntilTheLandingOnSnow) {
    PlayerController& rider = Rider(Vec3(0.0f, 8.0f, 9.0f));
    rider.SetDirectionalSpeed(Vec3(0.0f, 0.0f, 8.0f));
    const TrickConfig* shifty = ShippedAssets().tricks.Find("Shifty");
    ASSERT_TRUE(rider.AcquireTrick(shifty));
    int landings = 0;
    engine::Subscription sub =
        rider.OnLand.Subscribe([&landings](bool safe) { landings += safe ? 1 : -100; });
    rider.SetTrickInput(false);
    runtime->Tick(c_step);
    ASSERT_TRUE(RunUntil(
        [&] {
            rider.SetTrickInput(rider.CurrentTrickTime() > 0.0f || !rider.TrickStarted());
            return rider.IsRailing();
        },
        2.0f));
    EXPECT_EQ(landings, 1);
    const float pendingOnArrival = rider.GetAbsolutePotentialBonusSpeedChargeValue();
    EXPECT_GE(pendingOnArrival, shifty->trickData.trickSuccessChargeBonus);
    EXPECT_EQ(rider.BonusChargeLevel(), 0.0f);

    float worstBalance = 0.0f;
    float railSeconds = 0.0f;
    float topSpeed = 0.0f;
    while (rider.IsRailing() && railSeconds < 5.0f) {
        rider.SetTurnInput(Balancing(rider));
        runtime->Tick(c_step);
        railSeconds += c_step;
        worstBalance = std::max(worstBalance, std::abs(rider.GetRailBallance()));
        topSpeed = std::max(topSpeed, FlatSpeed(rider));
        EXPECT_EQ(rider.BonusChargeLevel(), 0.0f);
    }
    EXPECT_GT(railSeconds, 1.0f);
    EXPECT_LT(worstBalance, 1.0f) << "a rider who reacts keeps the balance";
    EXPECT_GT(topSpeed, 8.5f) << "the rail speeds the rider up along it";
    EXPECT_GT(rider.GetAbsolutePotentialBonusSpeedChargeValue(), pendingOnArrival);
    EXPECT_NEAR(rider.GetTransform().Position().x, 0.0f, 0.35f) << "held on the rail's line";

    const float pending = rider.GetAbsolutePotentialBonusSpeedChargeValue();
    ASSERT_TRUE(RunUntil([&] { return rider.IsGrounded() && !rider.IsRailing(); }, 2.0f));
    EXPECT_EQ(landings, 2);
    EXPECT_EQ(rider.GetAbsolutePotentialBonusSpeedChargeValue(), 0.0f);
    EXPECT_NEAR(rider.BonusChargeLevel(), pending, 0.5f);
}

TEST_F(RailTest, LostBalanceThrowsTheRiderOffSideways) {
    PlayerController& rider = Rider(Vec3(0.0f, 1.5f, 13.0f));
    rider.SetDirectionalSpeed(Vec3(0.0f, 0.0f, 6.0f));
    ASSERT_TRUE(RunUntil([&] { return rider.IsRailing(); }, 1.0f));
    rider.SetRailBallance(1.0f);
    EXPECT_TRUE(RunUntil([&] { return !rider.IsRailing(); }, 1.0f));
    EXPECT_GT(std::abs(rider.GetTransform().Position().x), 0.3f);
}

TEST(RailBalanceTest, BalanceIsLostAtExactlyOne) {
    EXPECT_TRUE(RailBalance::IsLost(1.0f));
    EXPECT_TRUE(RailBalance::IsLost(-1.0f));
    EXPECT_FALSE(RailBalance::IsLost(0.999f));
}

TEST(RailBalanceTest, UnattendedBalanceOnlyDriftsFurtherToItsSide) {
    engine::Random random(7);
    for (const float start : {-0.05f, 0.0f, 0.2f}) {
        RailBalance balance;
        balance.balance = start;
        float previous = std::abs(start);
        for (int frame = 0; frame < 200 && !balance.Lost(); ++frame) {
            balance.Wobble(ShippedTuning(), 1.0f / 60.0f, 0.0f, false, random);
            EXPECT_GE(std::abs(balance.balance), previous - 1e-6f) << "start " << start << " frame " << frame;
            previous = std::abs(balance.balance);
        }
        EXPECT_TRUE(balance.Lost()) << "left alone the balance is lost within a few seconds";
    }
}

TEST_F(RailTest, ThinRailDoesNotShiftItsPlane) {
    engine::GameObject& pipe = Rail(Vec3(30.0f, 0.5f, 0.0f), 10.0f, 0.08f);
    RailPlane plane;
    plane.RefreshFrom(*pipe.GetComponent<engine::BoxCollider>());
    EXPECT_NEAR(plane.thickness, 0.08f, 1e-6f);
    plane.ShiftByBalance(0.9f, false);
    EXPECT_EQ(plane.point, plane.initialPoint);
    engine::GameObject& box = Rail(Vec3(30.0f, 0.5f, 10.0f), 10.0f, 0.6f);
    plane.RefreshFrom(*box.GetComponent<engine::BoxCollider>());
    plane.ShiftByBalance(0.5f, true);
    EXPECT_NEAR(glm::dot(plane.point - plane.initialPoint, plane.normal), -0.25f, 1e-5f);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// Flying over a rail a little off its line, the assist pulls the rider onto it; after leaving a rail there is
// no pull until the rider has been on snow.
TEST_F(RailTest, AirAssistPullsTowardTheRailOnlyWhenNotJustOffOne) {
    PlayerController& rider = Rider(Vec3(1.2f, 4.8f, 12.5f));
    rider.SetDirectionalSpeed(Vec3(0.0f, 0.0f, 7.0f));
    bool assisted = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            assisted = assisted || rider.RailAssistActive();
            return rider.IsGrounded();
        },
        2.0f));
    EXPECT_TRUE(assisted);
    EXPECT_TRUE(rider.IsRailing()) << "landed on the rail, x " << rider.GetTransform().Position().x;

    // Hop off the rail's side: the assist must not pull the rider back onto it.
    rider.SetJumpInput(true);
    runtime->Tick(c_step);
    rider.SetJumpInput(false);
    rider.SetDirectionalSpeed(Vec3(3.0f, 6.0f, 7.0f));
    ASSERT_TRUE(RunUntil([&] { return rider.IsGrounded() && !rider.IsRailing(); }, 3.0f));
    EXPECT_GT(rider.GetTransform().Position().x, 1.0f);
}

}  // namespace
}  // namespace game::test
