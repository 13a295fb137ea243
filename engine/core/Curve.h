#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// One key of a Curve: the value at a time and the slopes (value per unit of time)
// arriving at and leaving the key. An infinite tangent makes a step: the value
// holds until the next key.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A keyframed function of one variable as designers author them (tuning curves,
// fades, easing): cubic Hermite segments between keys, held at the first and last
// value outside the keys. An empty curve answers 0.
class Curve {
  public:
    Curve() = default;
    // Keys in any order; they are sorted by time.
    explicit Curve(std::vector<Keyframe> keys);

    static Curve Constant(float value);
    static Curve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends: slow, fast, slow.
    static Curve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const;
    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& Keys() const { return _keys; }
    size_t KeyCount() const { return _keys.size(); }
    bool Empty() const { return _keys.empty(); }
    // Time of the first and last key (0 for an empty curve).
    float StartTime() const;
    float EndTime() const;

  private:
    std::vector<Keyframe> _keys;
};

}  // namespace engine
