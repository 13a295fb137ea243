#pragma once

#include <limits>

#include "engine/core/MathTypes.h"

// The scalar and vector operations the rider, ghosts, camera and HUD share.
// Angles are degrees. Every interpolation fraction t is clamped to 0..1 unless the
// name says Unclamped.
namespace engine::MathOps {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// +1 for x >= 0 (also -0), else -1.
inline float Sign(float x) {
    return x >= 0.0f ? 1.0f : -1.0f;
}
float Clamp01(float x);
// True when a and b differ by less than a small relative tolerance.
bool Approximately(float a, float b);

// Moves a toward b by at most maxDelta, never past b. A negative maxDelta moves away.
float MoveTowards(float a, float b, float maxDelta);
Vec3 MoveTowards(const Vec3& a, const Vec3& b, float maxDelta);

float Lerp(float a, float b, float t);
Vec2 Lerp(const Vec2& a, const Vec2& b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
float LerpUnclamped(float a, float b, float t);
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t);
// Where x lies between a and b, clamped to 0..1; 0 when a == b.
float InverseLerp(float a, float b, float x);

// x wrapped into [0, length).
float Repeat(float x, float length);
// The shortest signed turn from `current` to `target`, in -180..180.
float DeltaAngle(float current, float target);
// Lerp of angles the shorter way about the circle.
float LerpAngle(float a, float b, float t);

// One step of critically damped smoothing toward `target`. `velocity` is the
// caller's state for this quantity (start it at 0); `smoothTime` is roughly the
// time to reach the target; `dt` is the step's own time; the speed is limited to
// `maxSpeed` (unlimited by default). Never overshoots the target. dt <= 0 changes
// nothing.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = kInfinity);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed = kInfinity);
// SmoothDamp of an angle the shorter way about the circle (the answer may leave
// 0..360; only its direction matters).
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt,
                      float maxSpeed = kInfinity);

// The angle between two directions, 0..180; 0 when either is zero.
float Angle(const Vec3& a, const Vec3& b);
// Angle(a, b) with the sign of the turn about `axis`.
float SignedAngle(const Vec3& a, const Vec3& b, const Vec3& axis);
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal);
Vec3 ClampMagnitude(const Vec3& v, float maxLength);
// The unit vector, or zero for a (nearly) zero vector.
Vec3 SafeNormalize(const Vec3& v);

// Spherical interpolation of two vectors: the direction turns on the great
// circle while the length is lerped. t clamped to 0..1.
Vec3 Slerp(const Vec3& a, const Vec3& b, float t);
// Spherical interpolation of orientations, the short way; t clamped to 0..1.
Quat Slerp(const Quat& a, const Quat& b, float t);
// Turns direction a toward b by at most maxDegrees, keeping a's length.
Vec3 RotateTowards(const Vec3& a, const Vec3& b, float maxDegrees);
// Turns orientation a toward b by at most maxDegrees.
Quat RotateTowards(const Quat& a, const Quat& b, float maxDegrees);
// The angle between two orientations in degrees, 0..180.
float Angle(const Quat& a, const Quat& b);

// The orientation whose forward axis (+Z) is f and whose up axis (+Y) is as close
// to u as possible. A zero f gives no rotation; f parallel to u picks a stable up.
Quat Look(const Vec3& f, const Vec3& u = kVecUp);
// Rotation of `degrees` about `axis`.
Quat AngleAxis(float degrees, const Vec3& axis);
// From Euler angles in degrees, applied Z, then X, then Y.
Quat Euler(const Vec3& degrees);
// Euler angles in degrees (each in 0..360) of an orientation, as Euler() takes them.
Vec3 ToEuler(const Quat& q);

}  // namespace engine::MathOps
