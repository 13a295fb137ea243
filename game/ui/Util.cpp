/*
 * Stateless helpers for transforms, vectors, colours and value ranges. The vector functions work
 * on a copy and return it, so the caller must use the result; Defaults instead writes to the
 * transform it is given.
 */
#include "game/ui/Util.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace game {

void Util::Defaults(engine::Transform& transform, bool localPos, bool localRot, bool localScale) {
    if (localPos) {
        transform.SetLocalPosition(engine::Vec3(0.0f));
    }
    if (localRot) {
        transform.SetLocalRotation(engine::kIdentityRotation);
    }
    if (localScale) {
        transform.SetLocalScale(engine::Vec3(1.0f));
    }
}

engine::Color Util::WithA(engine::Color c, float a) {
    return c.WithAlpha(a);
}

engine::Vec3 Util::SetX(engine::Vec3 vec, float value) {
    vec.x = value;
    return vec;
}

engine::Vec3 Util::SetY(engine::Vec3 vec, float value) {
    vec.y = value;
    return vec;
}

engine::Vec3 Util::SetZ(engine::Vec3 vec, float value) {
    vec.z = value;
    return vec;
}

engine::Vec2 Util::WithX(engine::Vec2 v, float value) {
    v.x = value;
    return v;
}

engine::Vec2 Util::WithY(engine::Vec2 v, float value) {
    v.y = value;
    return v;
}

engine::Vec3 Util::Multiply(engine::Vec3 vec, float x, float y, float z) {
    return {vec.x * x, vec.y * y, vec.z * z};
}

engine::Vec3 Util::Multiply(engine::Vec3 vec, engine::Vec3 other) {
    return vec * other;
}

engine::Vec3 Util::Clamp(engine::Vec3 vec, engine::Vec3 min, engine::Vec3 max) {
    // Component by component, without asserting min <= max (std::clamp would).
    auto clamp = [](float v, float lo, float hi) { return std::min(std::max(v, lo), hi); };
    // The upper bound is applied last, so it wins when the bounds are crossed: 5 with min 10 and
    // max 3 gives 3.
    return {clamp(vec.x, min.x, max.x), clamp(vec.y, min.y, max.y), clamp(vec.z, min.z, max.z)};
}

float Util::Remap(float f, float fromMin, float fromMax, float toMin, float toMax) {
    float t = 0.0f;
    // Equal ends would divide by zero below, so the range is treated as a step.
    if (fromMax == fromMin) {
        t = f >= fromMax ? 1.0f : 0.0f;
    } else {
        // A descending source range works too, as both differences change sign: 2.5 in 10 to 0
        // gives -7.5 / -10 = 0.75, which a target of 0 to 100 turns into 75.
        t = std::clamp((f - fromMin) / (fromMax - fromMin), 0.0f, 1.0f);
    }
    return toMin + (toMax - toMin) * t;
}

engine::Vec3 Util::AsXZ(engine::Vec2 v) {
    return {v.x, 0.0f, v.y};
}

}  // namespace game
