/*
 * Evaluates a curve through keys by cubic Hermite interpolation. The constructor and AddKey keep
 * the keys sorted by time, which Evaluate relies on for its binary search; the factory functions
 * only choose keys and tangents.
 */
#include "engine/core/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool ByTime(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}
}  // namespace

Curve::Curve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), ByTime);
}

Curve Curve::Constant(float value) {
    return Curve({Keyframe{0.0f, value, 0.0f, 0.0f}});
}

Curve Curve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero, so the slope falls back to 0.
    const float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
    return Curve({Keyframe{timeStart, valueStart, slope, slope}, Keyframe{timeEnd, valueEnd, slope, slope}});
}

Curve Curve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return Curve({Keyframe{timeStart, valueStart, 0.0f, 0.0f}, Keyframe{timeEnd, valueEnd, 0.0f, 0.0f}});
}

void Curve::AddKey(const Keyframe& key) {
    // Inserts after keys of the same time, the same order the stable sort gives to duplicates.
    _keys.insert(std::upper_bound(_keys.begin(), _keys.end(), key, ByTime), key);
}

float Curve::StartTime() const {
    return _keys.empty() ? 0.0f : _keys.front().time;
}

float Curve::EndTime() const {
    return _keys.empty() ? 0.0f : _keys.back().time;
}

float Curve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    if (!(time > _keys.front().time)) {  // also NaN
        return _keys.front().value;
    }
    if (time >= _keys.back().time) {
        return _keys.back().value;
    }
    // The segment [a, b] with a.time <= time < b.time.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    // The two early returns above guarantee a key on each side, so neither access leaves the list.
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent) || span <= 0.0f) {
        return a.value;
    }
    // Tangents are slopes per unit of time, so they are scaled by span to match s in 0..1.
    // EaseInOut(0, 0, 2, 10) at time 0.5 gives s = 0.25, h01 = 0.15625 and a result of 1.5625.
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
