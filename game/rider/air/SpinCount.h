#pragma once

namespace game {

// Counts the input spin of one jump: signed degrees in the current direction (a change of
// direction starts over), the last count past 90 degrees, and the spin charge collected while
// a pose is held.
struct SpinCount {
    float spunDegrees = 0.0f;
    float spunDegreesLivezone = 0.0f;
    float potentialBonusFromSpins = 0.0f;

    // Adds `degrees` of spin at speed `speed` (degrees per second). Answers true once the spin
    // has passed 90 degrees. The charge grows by halfSpinBonus per 180 degrees when `mayGrow`.
    bool Add(float degrees, float speed, bool mayGrow, float halfSpinBonus);

    // Half turns a landing awards: 0 up to 90 degrees, else the count of 180 degrees rounded to
    // the nearest (halves to even).
    int HalfTurns() const;

    void Clear() { *this = SpinCount{}; }
};

}  // namespace game
