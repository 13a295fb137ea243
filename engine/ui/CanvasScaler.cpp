/*
 * Divides the rectangle's pixels by the reference resolution on each axis and reduces the two
 * ratios to one scale according to the match mode.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactor(glm::vec2 pixelSize) const {
    if (pixelSize.x <= 0.0f || pixelSize.y <= 0.0f || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f) {
        return 0.0f;
    }
    const float wide = pixelSize.x / referenceResolution.x;
    const float high = pixelSize.y / referenceResolution.y;
    switch (match) {
        case Match::WidthOrHeight: {
            const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            // Ratios 1 and 4 at t 0.5 give exp2(0 + 2 * 0.5) = 2, where a linear blend would give
            // 2.5.
            return std::exp2(std::log2(wide) + (std::log2(high) - std::log2(wide)) * t);
        }
        case Match::Expand:
            return std::min(wide, high);
        case Match::Shrink:
            return std::max(wide, high);
    }
    return 0.0f;
}

}  // namespace engine
