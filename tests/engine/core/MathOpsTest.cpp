/*
 * Compares the scalar, vector and quaternion helpers with results worked out by hand, within small
 * tolerances because the arithmetic is in float. Scalar functions are checked from one table,
 * while the smoothing functions are stepped many times with their velocity carried from call to
 * call. Angles are in degrees throughout.
 */
#include "engine/core/MathOps.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using namespace MathOps;

// Compares each component separately. A failure is reported at the lines in here, not at the
// caller's line.
void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// One table row: got is computed while the table is built, and name is printed on failure to tell
// the rows apart.
struct ScalarCase {
    const char* name;
    float got;
    float want;
};

TEST(MathOpsTest, ScalarOperations) {
    // The angle rows take the shorter way round: from 350 to 10 the difference is 10 - 350 + 360 =
    // 20, so half way is 350 + 10 = 360, which is not wrapped to 0. The reversed inverse lerp
    // gives (12 - 20) / (10 - 20) = 0.8.
    const ScalarCase cases[] = {
        {"sign of 0", Sign(0.0f), 1.0f},
        {"sign of -0", Sign(-0.0f), 1.0f},
        {"sign of -2", Sign(-2.0f), -1.0f},
        {"move towards, short of b", MoveTowards(0, 10, 3), 3},
        {"move towards, never past b", MoveTowards(0, 10, 30), 10},
        {"move towards, downwards", MoveTowards(5, -5, 2), 3},
        {"move towards, already there", MoveTowards(4, 4, 1), 4},
        {"lerp", Lerp(2, 4, 0.25f), 2.5f},
        {"lerp clamps above", Lerp(2, 4, 3), 4},
        {"lerp clamps below", Lerp(2, 4, -1), 2},
        {"lerp unclamped", LerpUnclamped(2, 4, 2), 6},
        {"inverse lerp", InverseLerp(10, 20, 15), 0.5f},
        {"inverse lerp clamps", InverseLerp(10, 20, 30), 1},
        {"inverse lerp reversed", InverseLerp(20, 10, 12), 0.8f},
        {"inverse lerp empty span", InverseLerp(3, 3, 3), 0},
        {"repeat", Repeat(370, 360), 10},
        {"repeat negative", Repeat(-30, 360), 330},
        {"delta angle across 0", DeltaAngle(350, 10), 20},
        {"delta angle the other way", DeltaAngle(10, 350), -20},
        {"delta angle half turn", DeltaAngle(0, 180), 180},
        {"lerp angle the short way", LerpAngle(350, 10, 0.5f), 360},
        {"lerp angle clamps", LerpAngle(0, 90, 2), 90},
        {"lerp angle backwards", LerpAngle(10, 350, 0.5f), 0},
    };
    for (const ScalarCase& c : cases) {
        EXPECT_NEAR(c.got, c.want, 1e-4f) << c.name;
    }
}

TEST(MathOpsTest, SmoothDampApproachesWithoutOvershoot) {
    struct Case {
        float target;
        float smoothTime;
        float maxSpeed;
    };
    // Covers a rising, a falling and a speed-limited approach. The 600 steps make 12 seconds,
    // enough even for the last case, which needs at least 100 / 20 = 5 seconds.
    for (const Case& c : {Case{10, 0.3f, kInfinity}, Case{-4, 0.1f, kInfinity}, Case{100, 0.5f, 20}}) {
        float x = 0;
        float velocity = 0;
        float previous = 0;
        float maxStep = 0;
        for (int i = 0; i < 600; ++i) {
            // velocity is the state of the motion and must survive from step to step; resetting it
            // would start again from rest each time.
            x = SmoothDamp(x, c.target, velocity, c.smoothTime, 0.02f, c.maxSpeed);
            EXPECT_LE(std::fabs(x), std::fabs(c.target) + 1e-4f) << "overshoot";
            maxStep = std::max(maxStep, std::fabs(x - previous));
            previous = x;
        }
        EXPECT_NEAR(x, c.target, 1e-3f);
        if (std::isfinite(c.maxSpeed)) {
            // At most 20 * 0.02 = 0.4 per step, with one percent of slack for rounding.
            EXPECT_LE(maxStep, c.maxSpeed * 0.02f * 1.01f) << "speed limit";
        }
    }
    // Half way in roughly the smoothing time (critically damped).
    float x = 0;
    float velocity = 0;
    // 15 steps of 0.02 are 0.3 seconds, exactly the smoothing time.
    for (int i = 0; i < 15; ++i) {
        x = SmoothDamp(x, 1, velocity, 0.3f, 0.02f);
    }
    EXPECT_GT(x, 0.4f);
    EXPECT_LT(x, 0.8f);
    // No time, no change.
    EXPECT_EQ(SmoothDamp(3.0f, 5.0f, velocity, 0.3f, 0.0f), 3.0f);

    // Angles take the short way: from 350 toward 10 goes up through 360.
    float angle = 350;
    float angularVelocity = 0;
    angle = SmoothDampAngle(angle, 10, angularVelocity, 0.2f, 0.02f);
    EXPECT_GT(angle, 350);
    for (int i = 0; i < 300; ++i) {
        angle = SmoothDampAngle(angle, 10, angularVelocity, 0.2f, 0.02f);
    }
    // The angle ends near 370, so comparing it with 10 directly would fail; the wrapped difference
    // is near 0.
    EXPECT_NEAR(DeltaAngle(angle, 10), 0, 1e-2f);

    Vec3 v(0);
    Vec3 vVelocity(0);
    for (int i = 0; i < 600; ++i) {
        v = SmoothDamp(v, Vec3(3, 4, 0), vVelocity, 0.2f, 0.02f, 5.0f);
        // The target (3, 4, 0) has length 5, so a longer v would be an overshoot.
        EXPECT_LE(glm::length(v), 5.0f + 1e-4f);
    }
    ExpectNear(v, {3, 4, 0}, 1e-3f);
}

TEST(MathOpsTest, VectorOperations) {
    // The distance is 5, so a step of 2.5 ends half way.
    ExpectNear(MoveTowards(Vec3(0), Vec3(3, 4, 0), 2.5f), {1.5f, 2, 0});
    ExpectNear(MoveTowards(Vec3(0), Vec3(3, 4, 0), 9), {3, 4, 0});
    ExpectNear(Lerp(Vec3(0), Vec3(2, 4, 6), 1.5f), {2, 4, 6});

    // Slerp of directions turns on the great circle and lerps the length.
    ExpectNear(Slerp(Vec3(1, 0, 0), Vec3(0, 0, 2), 0.5f), Vec3(std::sqrt(0.5f), 0, std::sqrt(0.5f)) * 1.5f);
    ExpectNear(Slerp(Vec3(1, 0, 0), Vec3(0, 0, 1), 7), {0, 0, 1});
    // Opposite directions have no unique great circle between them, so only the length is checked,
    // not the direction.
    EXPECT_NEAR(glm::length(Slerp(Vec3(1, 0, 0), Vec3(-1, 0, 0), 0.5f)), 1, 1e-4f) << "opposite directions";

    // Rotate-towards: at most the given angle, never past the target, a's length kept.
    ExpectNear(RotateTowards(kVecUp, kVecForward, 90), kVecForward);
    ExpectNear(RotateTowards(kVecUp, kVecForward, 200), kVecForward);
    // Starts with length 2 so that a result normalized by mistake would show.
    const Vec3 part = RotateTowards(kVecUp * 2.0f, kVecForward, 30);
    EXPECT_NEAR(Angle(part, kVecUp), 30, 1e-3f);
    EXPECT_NEAR(glm::length(part), 2, 1e-4f);
    ExpectNear(RotateTowards(kVecUp, kVecUp, 10), kVecUp);

    EXPECT_NEAR(Angle(kVecUp, kVecRight), 90, 1e-4f);
    // Turning from forward to right about up counts as positive; swapping the two directions flips
    // the sign.
    EXPECT_NEAR(SignedAngle(kVecForward, kVecRight, kVecUp), 90, 1e-4f);
    EXPECT_NEAR(SignedAngle(kVecRight, kVecForward, kVecUp), -90, 1e-4f);
    ExpectNear(ProjectOnPlane({1, 2, 3}, kVecUp), {1, 0, 3});
    ExpectNear(ClampMagnitude({3, 4, 0}, 1), {0.6f, 0.8f, 0});
    // A zero vector has no direction; the result must stay zero instead of becoming NaN from a
    // division by zero.
    ExpectNear(SafeNormalize(Vec3(0)), Vec3(0));
}

TEST(MathOpsTest, OrientationOperations) {
    // look(f, u): forward is f, up as close to u as possible.
    struct LookCase {
        Vec3 f;
        Vec3 u;
    };
    for (const LookCase& c :
         {LookCase{{0, 0, 1}, kVecUp}, LookCase{{1, 0, 1}, kVecUp}, LookCase{{0, -1, 1}, kVecUp},
          LookCase{{3, 1, -2}, {0.2f, 1, 0}}, LookCase{{0, 1, 0}, kVecUp}, LookCase{{0, -5, 0}, kVecUp}}) {
        const Quat q = Look(c.f, c.u);
        ExpectNear(q * kVecForward, glm::normalize(c.f));
        const Vec3 up = q * kVecUp;
        EXPECT_NEAR(glm::dot(up, glm::normalize(c.f)), 0, 1e-4f);
        // The cross product vanishes when f is parallel to u, as in the last two cases. No side is
        // then preferred for up, so only its right angle to f is checked.
        if (glm::length(glm::cross(c.f, c.u)) > 1e-3f) {
            EXPECT_GT(glm::dot(up, c.u), 0) << "up on u's side";
            EXPECT_NEAR(glm::dot(q * kVecRight, c.u), 0, 1e-4f) << "no roll away from u";
        }
    }
    EXPECT_EQ(Look(Vec3(0), kVecUp), kIdentityRotation);
    ExpectNear(Look(kVecRight) * kVecUp, kVecUp);

    // Slerp of orientations clamps and takes the short way.
    const Quat a = AngleAxis(0, kVecUp);
    const Quat b = AngleAxis(90, kVecUp);
    EXPECT_NEAR(Angle(Slerp(a, b, 0.5f), AngleAxis(45, kVecUp)), 0, 0.05f);
    EXPECT_NEAR(Angle(Slerp(a, b, 4), b), 0, 0.05f);
    // -b is the same orientation as b, but interpolating toward it without flipping the sign would
    // go the long way round.
    EXPECT_NEAR(Angle(Slerp(a, -b, 0.5f), AngleAxis(45, kVecUp)), 0, 0.05f);
    EXPECT_NEAR(Angle(RotateTowards(a, b, 30), AngleAxis(30, kVecUp)), 0, 0.05f);
    EXPECT_NEAR(Angle(RotateTowards(a, b, 120), b), 0, 0.05f);
}

}  // namespace
}  // namespace engine
