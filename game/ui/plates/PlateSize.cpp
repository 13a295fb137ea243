/*
 * Derives the scale that lifts a plate's capitals to a minimum share of the screen's height.
 */
#include "game/ui/plates/PlateSize.h"

#include <algorithm>
#include <cmath>

namespace game {

float PlateSize::ReadableScale(float capHeight, float distance, float nearestDistance, float fovDegrees,
                               float viewHeight) {
    // Written as negated comparisons so that NaN also ends up at scale 1.
    if (!(capHeight > 0.0f) || !(distance > 0.0f) || !(viewHeight > 0.0f) || !(fovDegrees > 0.0f)) {
        return 1.0f;
    }
    const float halfTan = std::tan(fovDegrees * 0.5f * 3.14159265f / 180.0f);
    // The screen's height per metre at that distance.
    const float perMetre = viewHeight / (2.0f * distance * halfTan);
    const float nearest = std::clamp(nearestDistance, 0.0f, distance);
    // At four times the nearest depth the root gives 0.5, which is raised to 0.6.
    const float share =
        std::clamp(std::sqrt(nearest > 0.0f ? nearest / distance : 1.0f), c_fartherShare, 1.0f);
    return std::max(1.0f, c_nearestCapHeight * share / (capHeight * perMetre));
}

}  // namespace game
