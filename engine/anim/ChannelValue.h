#pragma once

#include <string_view>

#include "engine/core/MathTypes.h"

namespace engine {

// What a pose channel carries: a number ("Body.lean"), a vector (a part's
// position offset) or a rotation (a part's local rotation).
enum class ChannelKind { Number, Vector, Rotation };

const char* ChannelKindName(ChannelKind kind);

// One sampled channel value, packed in four floats: a number in x, a vector in
// xyz, a rotation as quaternion parts (x, y, z, w). A channel no clip drives
// reads as its rest value: 0, the zero vector, no rotation.
struct ChannelValue {
    Vec4 data{0.0f};

    static ChannelValue Rest(ChannelKind kind);
    static ChannelValue FromNumber(float number) { return {Vec4(number, 0, 0, 0)}; }
    static ChannelValue FromVector(const Vec3& vector) { return {Vec4(vector, 0.0f)}; }
    static ChannelValue FromRotation(const Quat& rotation) {
        return {Vec4(rotation.x, rotation.y, rotation.z, rotation.w)};
    }

    float Number() const { return data.x; }
    Vec3 Vector() const { return Vec3(data); }
    Quat Rotation() const { return Quat(data.w, data.x, data.y, data.z); }
};

// a at t = 0, b at t = 1: linear for numbers and vectors, spherical (the short
// way) for rotations.
ChannelValue BlendChannel(ChannelKind kind, const ChannelValue& a, const ChannelValue& b, float t);

}  // namespace engine
