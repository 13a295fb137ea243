#pragma once

#include <cstdint>
#include <random>

namespace engine {

// A seeded source of random numbers. The same seed gives the same sequence on
// every machine (the mapping from the generator's bits is our own, not the
// standard library's distributions), so a headless run with --seed repeats.
class Random {
  public:
    explicit Random(uint64_t seed = 0) : _seed(seed), _engine(seed) {}

    uint64_t Seed() const { return _seed; }
    void Reseed(uint64_t seed);

    // 0 <= x < 1.
    float Value();
    // min <= x < max (min when max <= min).
    float Range(float min, float max);
    // min <= n < max, every value equally likely (min when max <= min).
    int Range(int min, int max);
    bool Chance(float probability) { return Value() < probability; }
    uint64_t Bits() { return _engine(); }

  private:
    uint64_t _seed;
    std::mt19937_64 _engine;
};

}  // namespace engine
