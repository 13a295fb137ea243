/*
 * Accumulates the spin of a jump and turns it into half turns.
 */
#include "game/rider/air/SpinCount.h"

#include <cmath>

namespace game {

bool SpinCount::Add(float degrees, float speed, bool mayGrow, float halfSpinBonus) {
    // Opposite signs mean the spin reversed. The live count restarts, but spunDegreesLivezone
    // keeps its last value.
    if (spunDegrees * speed < 0.0f) {
        spunDegrees = degrees;
        return false;
    }
    spunDegrees += degrees;
    if (std::abs(spunDegrees) <= 90.0f) {
        return false;
    }
    spunDegreesLivezone = spunDegrees;
    if (mayGrow) {
        potentialBonusFromSpins += std::abs(degrees) * halfSpinBonus / 180.0f;
    }
    return true;
}

int SpinCount::HalfTurns() const {
    const float spun = std::abs(spunDegreesLivezone);
    if (spun <= 90.0f) {
        return 0;
    }
    // 270 degrees is 1.5 and gives 2; 450 is 2.5 and also gives 2.
    return static_cast<int>(
        std::nearbyint(spun / 180.0f));  // the default rounding mode rounds halves to even
}

}  // namespace game
