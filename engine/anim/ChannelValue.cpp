/*
 * Builds rest values and blends channel values. A value does not record its own kind, so the
 * caller must pass the right one and blend only values of that kind.
 */
#include "engine/anim/ChannelValue.h"

namespace engine {

const char* ChannelKindName(ChannelKind kind) {
    switch (kind) {
        case ChannelKind::Number:
            return "number";
        case ChannelKind::Vector:
            return "vector";
        case ChannelKind::Rotation:
            return "rotation";
    }
    return "number";
}

ChannelValue ChannelValue::Rest(ChannelKind kind) {
    return kind == ChannelKind::Rotation ? FromRotation(kIdentityRotation) : ChannelValue{};
}

ChannelValue BlendChannel(ChannelKind kind, const ChannelValue& a, const ChannelValue& b, float t) {
    // Values of t outside 0 to 1 give an end value unchanged, so a blend never extrapolates.
    if (t <= 0.0f) {
        return a;
    }
    if (t >= 1.0f) {
        return b;
    }
    if (kind == ChannelKind::Rotation) {
        return ChannelValue::FromRotation(glm::slerp(a.Rotation(), b.Rotation(), t));
    }
    return {glm::mix(a.data, b.data, t)};
}

}  // namespace engine
