/*
 * Evaluates a curve of straight segments and reads one from a number or an array of keys. The two
 * halves depend on each other: Evaluate uses a binary search that needs ascending key times, and
 * the reader refuses keys that do not rise.
 */
#include "game/rider/config/RiderCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

float RiderCurve::Evaluate(float t) const {
    if (keys.empty()) {
        return 0.0f;
    }
    if (!(t > keys.front().x)) {  // also NaN
        return keys.front().y;
    }
    if (t >= keys.back().x) {
        return keys.back().y;
    }
    // The checks above leave t strictly between the first and last key, so the search finds a
    // later key that has one before it. For keys (0, 0.55) and (1, 1), t = 0.5 gives 0.55 + 0.45 *
    // 0.5 = 0.775.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float value, const engine::Vec2& key) { return value < key.x; });
    const engine::Vec2& b = *next;
    const engine::Vec2& a = *(next - 1);
    float span = b.x - a.x;
    return span > 0.0f ? a.y + (b.y - a.y) * ((t - a.x) / span) : b.y;
}

// Looking at keys is enough because a straight segment never leaves the range of its two ends.
// Starting from the first key rather than 0 makes keys of 2 and 5 answer 2.
float RiderCurve::MinValue() const {
    float low = keys.empty() ? 0.0f : keys.front().y;
    for (const engine::Vec2& key : keys) {
        low = std::min(low, key.y);
    }
    return low;
}

float RiderCurve::MaxValue() const {
    float high = keys.empty() ? 0.0f : keys.front().y;
    for (const engine::Vec2& key : keys) {
        high = std::max(high, key.y);
    }
    return high;
}

}  // namespace game

void engine::ConfigValue<game::RiderCurve>::Read(engine::ConfigReader& reader, game::RiderCurve& curve) {
    if (reader.Json().is_number()) {
        double value = 0.0;
        if (reader.ReadNumber(value)) {
            // One key is held flat on both sides, so the number applies at every t.
            curve.keys = {engine::Vec2(0.0f, static_cast<float>(value))};
        }
        return;
    }
    if (!reader.Json().is_array() || reader.Json().empty()) {
        reader.Fail("expected a curve: a number or keys [[t, value], ...]");
        return;
    }
    // Keys are gathered in a local vector and moved over only when all are good, so a failed read
    // leaves the curve as it was.
    std::vector<engine::Vec2> keys(reader.Json().size());
    bool ok = true;
    for (size_t i = 0; i < keys.size(); ++i) {
        engine::ConfigReader key = reader.Element(i);
        float parts[2] = {};
        if (!key.ReadFloats(parts, 2)) {
            ok = false;
            continue;
        }
        keys[i] = engine::Vec2(parts[0], parts[1]);
        // Equal times are refused too: [[0, 1], [0, 2]] fails at its second key.
        if (i > 0 && !(keys[i].x > keys[i - 1].x)) {
            key.Fail("key times must rise (" + std::to_string(keys[i].x) + " after " +
                     std::to_string(keys[i - 1].x) + ")");
            ok = false;
        }
    }
    if (ok) {
        curve.keys = std::move(keys);
    }
}
