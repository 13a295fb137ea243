// The slope carries a rider: a board left alone comes round to the way down and never stops on a
// downhill, on/off steering taps keep the speed a carve keeps, only a hard turn across the slope
// brakes, and a board driven into something solid glances off it.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "game/rider/movement/GroundMotion.h"
#include "tests/game/rider_movement/RiderFixture.h"

namespace game::test {
namespace {

using engine::Quat;
using engine::Vec3;
namespace M = engine::MathOps;

float Heading(const Vec3& v) {
    return std::atan2(v.x, v.z) * 57.29578f;
}

class SlopeCarryTest : public RiderFixture {
  protected:
    struct Ride {
        float speed = 0.0f;      // at the end
        float slowest = 1e9f;    // after the first second
        float meanSpeed = 0.0f;  // path length over time
        float travel = 0.0f;     // heading of the motion at the end (0 straight down)
        float board = 0.0f;      // heading of the board's way of travel at the end
        Vec3 position{0.0f};
    };

    // A rider on a wide plane tilted `slope` degrees down +Z, facing `facing` degrees off the fall line,
    // starting at `speed` along its facing, steered by `turn(t)` for `seconds`.
    Ride RideOn(float slope, float facing, float speed, float seconds,
                const std::function<float(float)>& turn, const std::function<void()>& addToWorld = {}) {
        Restart();
        Ground(layers.track, Vec3(0.0f), slope, Vec3(600.0f, 2.0f, 2400.0f));
        if (addToWorld) {
            addToWorld();
        }
        const Quat face = M::AngleAxis(facing, engine::kVecUp);
        PlayerController& rider = Rider(Vec3(0.0f, 0.05f, 0.0f), face);
        const Vec3 surfaceUp = M::AngleAxis(slope, engine::kVecRight) * engine::kVecUp;
        rider.SetDirectionalSpeed(M::ProjectOnPlane(face * engine::kVecForward, surfaceUp) * speed);
        Ride ride;
        float path = 0.0f;
        Vec3 last = rider.GetTransform().Position();
        for (float t = 0.0f; t < seconds; t += c_step) {
            rider.SetTurnInput(turn(t));
            runtime->Tick(c_step);
            const Vec3 p = rider.GetTransform().Position();
            path += glm::length(Vec3(p.x - last.x, 0.0f, p.z - last.z));
            last = p;
            if (t > 1.0f) {
                ride.slowest = std::min(ride.slowest, FlatSpeed(rider));
            }
        }
        ride.speed = FlatSpeed(rider);
        ride.meanSpeed = path / seconds;
        ride.travel = Heading(rider.GetDirectionalSpeed());
        ride.board = Heading(rider.GetTransform().Forward() * (rider.IsGoofy() ? -1.0f : 1.0f));
        ride.position = last;
        return ride;
    }

    static float NoTurn(float) { return 0.0f; }
};

// However the board is left on a slope, it comes round down the fall line and the rider gets going and
// keeps going; on flat snow nothing turns it.
TEST_F(SlopeCarryTest, ABoardLeftAloneComesRoundDownTheSlopeAndNeverStops) {
    struct Case {
        float slope;
        float facing;  // degrees off the fall line
        float speed;
    };
    for (const Case& c : {Case{8, 30, 0}, Case{8, 90, 0}, Case{15, -60, 0}, Case{15, 90, 0}, Case{15, 150, 0},
                          Case{12, 60, 12}, Case{12, -100, 12}}) {
        SCOPED_TRACE("slope " + std::to_string(c.slope) + ", facing " + std::to_string(c.facing) +
                     ", speed " + std::to_string(c.speed));
        const Ride straight = RideOn(c.slope, 0.0f, 12.0f, 8.0f, NoTurn);
        const Ride left = RideOn(c.slope, c.facing, c.speed, 8.0f, NoTurn);
        EXPECT_LT(std::abs(left.board), 10.0f) << "the board did not come round";
        EXPECT_LT(std::abs(left.travel), 10.0f);
        EXPECT_GT(left.speed, 0.85f * straight.speed) << "straight down it reaches " << straight.speed;
        EXPECT_GT(left.slowest, 1.0f) << "it came to rest on a downhill";
    }
    const Ride flat = RideOn(0.0f, 60.0f, 10.0f, 3.0f, NoTurn);
    EXPECT_NEAR(flat.board, 60.0f, 2.0f) << "flat snow turned the board";
}

// Corrections tapped on on/off buttons (0.1 to 0.6 s, with pauses) keep the speed of a clean carve
// swinging the same way; holding the turn until the board stands across the slope brakes hard.
TEST_F(SlopeCarryTest, TapsCostNoMoreThanACleanCarveAndOnlyAHardTurnBrakes) {
    const float slope = 12.0f;
    const float cruise = 16.0f;
    const Ride none = RideOn(slope, 0.0f, cruise, 10.0f, NoTurn);
    const Ride carve = RideOn(slope, 0.0f, cruise, 10.0f,
                              [](float t) { return std::fmod(t, 4.0f) < 2.0f ? 0.35f : -0.35f; });
    EXPECT_GT(carve.meanSpeed, 0.97f * none.meanSpeed);
    for (const float tap : {0.1f, 0.3f, 0.6f}) {
        SCOPED_TRACE(tap);
        const Ride taps = RideOn(slope, 0.0f, cruise, 10.0f, [tap](float t) {
            // Right, a pause, left, a pause, ...
            const float pause = 0.8f;
            const float u = std::fmod(t, 2.0f * (tap + pause));
            return u < tap ? 1.0f : (u > tap + pause && u < 2.0f * tap + pause ? -1.0f : 0.0f);
        });
        EXPECT_GT(taps.meanSpeed, carve.meanSpeed - 0.2f) << "a carve keeps " << carve.meanSpeed;
        EXPECT_GT(taps.slowest, 0.95f * none.slowest) << "left alone it never drops below " << none.slowest;
    }
    const Ride hardTurn = RideOn(slope, 0.0f, cruise, 2.0f, [](float) { return 1.0f; });
    EXPECT_LT(hardTurn.speed, 0.6f * none.speed) << "a hard turn across the slope must brake";
}

// Driven straight into a wall standing square across the fall line, the board turns along it and the
// rider slides round its end and on down the slope instead of standing pinned against it.
TEST_F(SlopeCarryTest, ARiderDrivenIntoAWallGlancesOffIt) {
    const float slope = 12.0f;
    const Quat tilt = M::AngleAxis(slope, engine::kVecRight);
    const Vec3 wallAt = tilt * Vec3(1.0f, 0.0f, 20.0f);  // a little to the right of the rider's way
    const Ride ride = RideOn(slope, 0.0f, 8.0f, 8.0f, NoTurn, [&] {
        engine::GameObject& wall = scene().CreateObject("Wall");
        wall.GetTransform().SetPositionAndRotation(wallAt + tilt * Vec3(0.0f, 0.7f, 0.0f), tilt);
        wall.AddComponent<engine::BoxCollider>()->SetSize(Vec3(6.0f, 1.4f, 1.2f));
    });
    EXPECT_GT(ride.position.z, wallAt.z + 20.0f) << "the rider stayed at the wall";
    EXPECT_GT(ride.speed, 8.0f);
}

// The slope's turn: toward the way down it is given (the course's direction) rather than the fall line,
// none on flat snow, the shorter way round, and faster the further the board is off.
TEST(SlopeSettleTest, TurnsTowardTheWayDownTheShorterWayAndNotOnTheFlat) {
    const PlayerControllerConfig& c = ShippedTuning();
    const Vec3 tilted = M::AngleAxis(12.0f, engine::kVecRight) * engine::kVecUp;  // falls toward +Z
    const auto board = [](float yaw) { return M::AngleAxis(yaw, engine::kVecUp); };
    EXPECT_LT(GroundMotion::SlopeSettleRate(c, board(30.0f), false, tilted), 0.0f);
    EXPECT_GT(GroundMotion::SlopeSettleRate(c, board(-30.0f), false, tilted), 0.0f);
    EXPECT_GT(std::abs(GroundMotion::SlopeSettleRate(c, board(60.0f), false, tilted)),
              std::abs(GroundMotion::SlopeSettleRate(c, board(10.0f), false, tilted)));
    EXPECT_EQ(GroundMotion::SlopeSettleRate(c, board(30.0f), false, engine::kVecUp), 0.0f);
    // Riding tail first, the tail is the way of travel: a board facing straight uphill is on its way.
    EXPECT_NEAR(GroundMotion::SlopeSettleRate(c, board(180.0f), true, tilted), 0.0f, 1e-3f);
    // The course runs 30 degrees right of the fall line: a board pointing that way stays.
    const Vec3 course = board(30.0f) * engine::kVecForward;
    EXPECT_NEAR(GroundMotion::SlopeSettleRate(c, board(30.0f), false, tilted, course), 0.0f, 1e-3f);
    EXPECT_GT(GroundMotion::SlopeSettleRate(c, board(0.0f), false, tilted, course), 0.0f);
}

}  // namespace
}  // namespace game::test
