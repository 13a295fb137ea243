#pragma once

#include "engine/core/Color.h"
#include "engine/core/MathTypes.h"

namespace engine {
class Transform;
}

namespace game {

// Small vector and colour functions shared across the game.
class Util {
  public:
    // For each flag set: local position zero, local rotation identity, local scale one.
    static void Defaults(engine::Transform& transform, bool localPos = true, bool localRot = true,
                         bool localScale = true);
    static engine::Color WithA(engine::Color c, float a);

    static engine::Vec3 SetX(engine::Vec3 vec, float value);
    static engine::Vec3 SetY(engine::Vec3 vec, float value);
    static engine::Vec3 SetZ(engine::Vec3 vec, float value);
    static engine::Vec3 WithX(engine::Vec3 v, float value) { return SetX(v, value); }
    static engine::Vec3 WithY(engine::Vec3 v, float value) { return SetY(v, value); }
    static engine::Vec3 WithZ(engine::Vec3 v, float value) { return SetZ(v, value); }
    static engine::Vec2 WithX(engine::Vec2 v, float value);
    static engine::Vec2 WithY(engine::Vec2 v, float value);

    static engine::Vec3 Multiply(engine::Vec3 vec, float x, float y, float z);
    static engine::Vec3 Multiply(engine::Vec3 vec, engine::Vec3 other);
    // Each component clamped between the matching components of min and max.
    static engine::Vec3 Clamp(engine::Vec3 vec, engine::Vec3 min, engine::Vec3 max);
    // toMin + (toMax - toMin) * t, t = (f - fromMin) / (fromMax - fromMin) clamped to
    // 0..1. An empty source range gives t = 1 for f >= fromMax, else 0.
    static float Remap(float f, float fromMin, float fromMax, float toMin, float toMax);
    // (v.x, 0, v.y).
    static engine::Vec3 AsXZ(engine::Vec2 v);
};

}  // namespace game
