/*
 * Does the interpolation, damping, angle and rotation arithmetic, holding no state of its own: the
 * damping velocity belongs to the caller. Degrees go in and out, and radians appear only around
 * the trigonometric and glm calls. Wrapped angles rest on Repeat and DeltaAngle, both SmoothDamp
 * overloads share one template step, and the vector RotateTowards builds on Angle and Slerp.
 */
#include "engine/core/MathOps.h"

#include <algorithm>
#include <cmath>

namespace engine::MathOps {

namespace {
// Lengths, and angles in degrees, below this count as zero; the quaternion Angle also uses it as a
// margin below a cosine of 1.
constexpr float kEpsilon = 1e-6f;
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

// Any unit vector perpendicular to v (v non-zero).
Vec3 AnyPerpendicular(const Vec3& v) {
    // A cross product with a nearly parallel vector is close to zero and normalizes badly, so
    // world up replaces world right once x makes up 0.9 or more of v's length.
    const Vec3 other = std::fabs(v.x) < 0.9f * glm::length(v) ? kVecRight : kVecUp;
    return glm::normalize(glm::cross(v, other));
}
// One critically damped step (the usual polynomial fit of exp(-omega dt)) for
// scalars and vectors: `clamp` limits the change to the maximum speed, `overshot`
// tells whether the output went past the target (then it stops there).
template <class T, class Clamp, class Overshot>
T SmoothDampStep(const T& current, const T& target, T& velocity, float smoothTime, float dt, float maxSpeed,
                 Clamp clamp, Overshot overshot) {
    // Written as a negation so that a NaN dt also returns here, before velocity is touched.
    if (!(dt > 0.0f)) {
        return current;
    }
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // With smoothTime 0.2 and dt 0.02, omega is 10 and x is 0.2, so decay is about 0.819. Starting
    // at rest from 0 toward 1, change is -1, temp is -0.2, velocity becomes about 1.64 and output
    // about 0.017.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const T change = clamp(current - target, maxSpeed * smoothTime);
    const T temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    // current - change is the target itself, unless the clamp shortened change; then it is a
    // nearer goal on the way there.
    const T output = (current - change) + (change + temp) * decay;
    if (overshot(current, target, output)) {
        velocity = T(0.0f);
        return target;
    }
    return output;
}
}  // namespace

float Clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}

bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

float MoveTowards(float a, float b, float maxDelta) {
    if (std::fabs(b - a) <= maxDelta) {
        // Returning b itself lands exactly on it, where adding a step could miss by rounding.
        return b;
    }
    return a + Sign(b - a) * maxDelta;
}

Vec3 MoveTowards(const Vec3& a, const Vec3& b, float maxDelta) {
    const Vec3 delta = b - a;
    const float distance = glm::length(delta);
    if (distance <= maxDelta || distance < kEpsilon) {
        // The epsilon test keeps a near-zero distance out of the division below, even when
        // maxDelta is negative.
        return b;
    }
    return a + delta / distance * maxDelta;
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vec2 Lerp(const Vec2& a, const Vec2& b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}

// A descending range works too: a = 10, b = 0, x = 7.5 gives -2.5 / -10 = 0.25.
float InverseLerp(float a, float b, float x) {
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((x - a) / (b - a));
}

float Repeat(float x, float length) {
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    // floor rounds down, so negative input wraps upward: -30 with length 360 gives -30 + 360 =
    // 330.
    const float r = x - std::floor(x / length) * length;
    // For a tiny negative x the sum can round to length itself; the clamp pulls it back to the
    // largest float below length.
    return std::clamp(r, 0.0f, std::nextafter(length, 0.0f));
}

// From 350 to 10 the wrapped difference is 20; from 10 to 350 it is 340, which becomes -20. An
// exact half turn stays +180.
float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    return SmoothDampStep(
        current, target, velocity, smoothTime, dt, maxSpeed,
        [](float change, float maxChange) { return std::clamp(change, -maxChange, maxChange); },
        [](float from, float to, float out) { return (to - from > 0.0f) == (out > to); });
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed) {
    return SmoothDampStep(
        current, target, velocity, smoothTime, dt, maxSpeed,
        [](const Vec3& change, float maxChange) { return ClampMagnitude(change, maxChange); },
        [](const Vec3& from, const Vec3& to, const Vec3& out) {
            // Past the target means that the offset from target to output points along the
            // original direction of travel.
            return glm::dot(to - from, out - to) > 0.0f;
        });
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt,
                      float maxSpeed) {
    // The target is restated within half a turn of current, so 350 toward 10 is damped toward 370
    // and does not run back through 180.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, dt, maxSpeed);
}

float Angle(const Vec3& a, const Vec3& b) {
    const float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the quotient slightly outside -1..1, where acos gives NaN.
    const float cosine = std::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * kRadToDeg;
}

float SignedAngle(const Vec3& a, const Vec3& b, const Vec3& axis) {
    const float angle = Angle(a, b);
    // With axis +Y, turning from forward to right gives +90 and from right to forward -90. A cross
    // product at right angles to the axis keeps the positive sign.
    return glm::dot(axis, glm::cross(a, b)) < 0.0f ? -angle : angle;
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal) {
    const float lengthSquared = glm::dot(planeNormal, planeNormal);
    if (lengthSquared < kEpsilon * kEpsilon) {
        return v;
    }
    // Dividing by the squared length lets the normal have any length: v = (3, 4, 0) with normal
    // (0, 2, 0) subtracts (0, 4, 0) and leaves (3, 0, 0).
    return v - planeNormal * (glm::dot(v, planeNormal) / lengthSquared);
}

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    const float lengthSquared = glm::dot(v, v);
    // Comparing squares saves the square root for vectors that really are too long.
    if (lengthSquared > maxLength * maxLength && lengthSquared > 0.0f) {
        return v * (maxLength / std::sqrt(lengthSquared));
    }
    return v;
}

Vec3 SafeNormalize(const Vec3& v) {
    const float length = glm::length(v);
    return length > kEpsilon ? v / length : Vec3(0.0f);
}

Vec3 Slerp(const Vec3& a, const Vec3& b, float t) {
    t = Clamp01(t);
    const float lengthA = glm::length(a);
    const float lengthB = glm::length(b);
    if (lengthA < kEpsilon || lengthB < kEpsilon) {
        // A near-zero vector has no direction to turn, so the blend is a straight line.
        return LerpUnclamped(a, b, t);
    }
    const Vec3 da = a / lengthA;
    const Vec3 db = b / lengthB;
    const float angle = std::acos(std::clamp(glm::dot(da, db), -1.0f, 1.0f));
    Vec3 axis = glm::cross(da, db);
    if (glm::length(axis) < kEpsilon) {
        if (glm::dot(da, db) > 0.0f) {
            return LerpUnclamped(a, b, t);  // same direction
        }
        axis = AnyPerpendicular(da);  // opposite: turn about any perpendicular axis
    }
    const Vec3 direction = glm::angleAxis(angle * t, glm::normalize(axis)) * da;
    // Direction and length are blended apart: (2, 0, 0) to (0, 0, 4) at t = 0.5 points 45 degrees
    // between them with length 3.
    return direction * LerpUnclamped(lengthA, lengthB, t);
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

Vec3 RotateTowards(const Vec3& a, const Vec3& b, float maxDegrees) {
    const float angle = Angle(a, b);
    // Angle gives 0 for a zero a, so this also guards the division by a's length below.
    if (angle < kEpsilon || glm::length(b) < kEpsilon) {
        return a;
    }
    const float length = glm::length(a);
    if (angle <= maxDegrees) {
        return SafeNormalize(b) * length;
    }
    // Both inputs are unit length, so only the direction changes; 90 degrees apart with maxDegrees
    // 30 gives t = 1/3.
    return SafeNormalize(Slerp(a / length, SafeNormalize(b), maxDegrees / angle)) * length;
}

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    const float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    // The margin makes orientations less than about 0.16 degrees apart read as 0, and
    // RotateTowards then snaps to b.
    return d > 1.0f - kEpsilon ? 0.0f : std::acos(d) * 2.0f * kRadToDeg;
}

Quat RotateTowards(const Quat& a, const Quat& b, float maxDegrees) {
    const float angle = Angle(a, b);
    if (angle < kEpsilon) {
        return b;
    }
    return Slerp(a, b, std::min(1.0f, maxDegrees / angle));
}

Quat Look(const Vec3& f, const Vec3& u) {
    const float length = glm::length(f);
    if (length < kEpsilon) {
        return kIdentityRotation;
    }
    const Vec3 forward = f / length;
    // The operand order matters: up x forward gives right, while the reverse would mirror the axes
    // and leave no valid rotation matrix.
    Vec3 right = glm::cross(u, forward);
    if (glm::length(right) < kEpsilon) {
        // u is parallel to f (or zero): keep the up axis nearest world up that still works.
        right = glm::cross(std::fabs(forward.y) < 0.999f ? kVecUp : -kVecForward * Sign(forward.y), forward);
    }
    right = glm::normalize(right);
    const Vec3 up = glm::cross(forward, right);
    return glm::normalize(glm::quat_cast(Mat3(right, up, forward)));
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    const Vec3 n = SafeNormalize(axis);
    // SafeNormalize returns exact zeros for a short axis, so comparing with == is reliable.
    if (n == Vec3(0.0f)) {
        return kIdentityRotation;
    }
    return glm::angleAxis(degrees * kDegToRad, n);
}

Quat Euler(const Vec3& degrees) {
    // Quaternion products act from right to left, so the Z turn stands last. ToEuler undoes
    // exactly this order; change both together.
    return glm::angleAxis(degrees.y * kDegToRad, kVecUp) * glm::angleAxis(degrees.x * kDegToRad, kVecRight) *
           glm::angleAxis(degrees.z * kDegToRad, kVecForward);
}

Vec3 ToEuler(const Quat& q) {
    const Vec3 forward = q * kVecForward;
    const Vec3 right = q * kVecRight;
    const Vec3 up = q * kVecUp;
    float x;
    float y;
    float z;
    // Within about a quarter degree of vertical, forward.x and forward.z are too small to give a
    // dependable yaw.
    if (std::fabs(forward.y) > 0.99999f) {
        // Looking straight up or down: the roll folds into the yaw.
        x = forward.y < 0.0f ? 90.0f : -90.0f;
        z = 0.0f;
        y = std::atan2(-right.z, right.x) * kRadToDeg;
    } else {
        x = std::asin(std::clamp(-forward.y, -1.0f, 1.0f)) * kRadToDeg;
        y = std::atan2(forward.x, forward.z) * kRadToDeg;
        // right.y and up.y are the sine and cosine of the roll, both scaled by the cosine of the
        // pitch, which cancels in atan2.
        z = std::atan2(right.y, up.y) * kRadToDeg;
    }
    // Wrapping turns a pitch of -10 into 350.
    return Vec3(Repeat(x, 360.0f), Repeat(y, 360.0f), Repeat(z, 360.0f));
}

}  // namespace engine::MathOps
