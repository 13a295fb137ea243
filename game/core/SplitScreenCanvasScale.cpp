/*
 * Computes one HUD scale factor from the width and height ratios of an area to its reference size.
 * Sizes of zero or less return 0 first, which keeps the divisions and logarithms valid.
 */
#include "game/core/SplitScreenCanvasScale.h"

#include <algorithm>
#include <cmath>

namespace game {

float SplitScreenCanvasScale::Scale(float width, float height, float referenceWidth, float referenceHeight,
                                    int matchMode, float matchWeight) {
    if (referenceWidth <= 0.0f || referenceHeight <= 0.0f || width <= 0.0f || height <= 0.0f) {
        return 0.0f;
    }
    const float byWidth = width / referenceWidth;
    const float byHeight = height / referenceHeight;
    switch (static_cast<Match>(matchMode)) {
        case Match::WidthOrHeight: {
            // For ratios 0.5 and 1 the logarithms are -1 and 0; weight 0.5 gives 2^-0.5, about
            // 0.71.
            const float logWidth = std::log(byWidth) / std::log(kLogBase);
            const float logHeight = std::log(byHeight) / std::log(kLogBase);
            return std::pow(kLogBase, logWidth + (logHeight - logWidth) * matchWeight);
        }
        case Match::Expand:
            return std::min(byWidth, byHeight);
        case Match::Shrink:
            return std::max(byWidth, byHeight);
    }
    return 0.0f;
}

}  // namespace game
