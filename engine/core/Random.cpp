#include "engine/core/Random.h"

namespace engine {

void Random::Reseed(uint64_t seed) {
    _seed = seed;
    _engine.seed(seed);
}

float Random::Value() {
    // The top 24 bits: every float in [0, 1) this can give is exact.
    return static_cast<float>(_engine() >> 40) * (1.0f / 16777216.0f);
}

float Random::Range(float min, float max) {
    if (!(max > min)) {
        return min;
    }
    const float x = min + (max - min) * Value();
    return x < max ? x : min;  // rounding could reach max
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Reject the top sliver so every value is equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t bits;
    do {
        bits = _engine();
    } while (bits >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(bits % span));
}

}  // namespace engine
