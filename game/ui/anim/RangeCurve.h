#pragma once

#include "engine/core/Curve.h"

namespace game {

// A curve read over a value range: (value - min) / (max - min) into the curve;
// an empty range is a step at max.
struct RangeCurve {
    engine::Curve curve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float min = 0.0f;
    float max = 1.0f;

    float GetValue(float value) const {
        if (min >= max) {
            return value >= max ? 1.0f : 0.0f;
        }
        return curve.Evaluate((value - min) / (max - min));
    }
};

}  // namespace game
