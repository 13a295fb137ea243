#pragma once

#include <vector>

#include "engine/assets/ConfigReader.h"
#include "engine/core/MathTypes.h"

namespace game {

// A designer-edited function of one variable, as tuning files author it: keys (t, value)
// joined by straight lines, held flat before the first and after the last key.
//   "jumpForceCurve": [[0, 0.55], [1, 1]]      keys, t ascending
//   "railAssistCurve": 1                        a constant
// An empty curve answers 0.
struct RiderCurve {
    std::vector<engine::Vec2> keys;

    float Evaluate(float t) const;
    // Smallest and largest value anywhere on the curve (at its keys).
    float MinValue() const;
    float MaxValue() const;
};

}  // namespace game

template <>
struct engine::ConfigValue<game::RiderCurve> {
    static void Read(engine::ConfigReader& reader, game::RiderCurve& curve);
};
