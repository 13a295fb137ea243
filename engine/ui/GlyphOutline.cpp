/*
 * Builds an outline's coverage by sampling the glyph at eight shifted positions for each output
 * texel and combining the results as stacked translucent layers. The caller takes the margin from
 * Pad and passes it to Coverage, which sizes its output by it.
 */
#include "engine/ui/GlyphOutline.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/glm.hpp>

namespace engine {

// Rounding up makes room for a fractional shift, and the extra texel keeps the outermost ring of
// the result clear. A width of 1.25 gives 3; zero or less gives 1.
int GlyphOutline::Pad(float widthPixels) {
    return static_cast<int>(std::ceil(std::max(widthPixels, 0.0f))) + 1;
}

std::vector<uint8_t> GlyphOutline::Coverage(const std::vector<uint8_t>& coverage, int width, int height,
                                            float widthPixels, int pad) {
    const int outWidth = width + 2 * pad;
    const int outHeight = height + 2 * pad;
    std::vector<uint8_t> out(static_cast<size_t>(outWidth) * static_cast<size_t>(outHeight), 0);
    auto at = [&](int x, int y) -> float {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return 0.0f;
        }
        return static_cast<float>(
                   coverage[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]) /
               255.0f;
    };
    // Bilinear, between texel centres, clear outside the glyph.
    auto sample = [&](float x, float y) {
        // Floor, not a plain cast, which would round negative positions towards zero: -0.75 must
        // give texel -1 and a weight of 0.25 for texel 0.
        const float fx = std::floor(x);
        const float fy = std::floor(y);
        const int x0 = static_cast<int>(fx);
        const int y0 = static_cast<int>(fy);
        const float tx = x - fx;
        const float ty = y - fy;
        const float top = at(x0, y0) * (1.0f - tx) + at(x0 + 1, y0) * tx;
        const float bottom = at(x0, y0 + 1) * (1.0f - tx) + at(x0 + 1, y0 + 1) * tx;
        return top * (1.0f - ty) + bottom * ty;
    };
    const float w = widthPixels;
    // About w / √2 along each axis, so the diagonal copies move as far as the straight ones.
    const float d = w * 0.7071f;
    const std::array<glm::vec2, 8> offsets = {glm::vec2(w, 0),  glm::vec2(-w, 0), glm::vec2(0, w),
                                              glm::vec2(0, -w), glm::vec2(d, d),  glm::vec2(-d, d),
                                              glm::vec2(d, -d), glm::vec2(-d, -d)};
    for (int y = 0; y < outHeight; ++y) {
        for (int x = 0; x < outWidth; ++x) {
            // What blending the eight copies leaves of the colour below.
            float through = 1.0f;
            for (const glm::vec2& offset : offsets) {
                const float a =
                    sample(static_cast<float>(x - pad) - offset.x, static_cast<float>(y - pad) - offset.y);
                // Each copy lets through the share it does not cover. Two copies at one half leave
                // 0.25, so the result is 0.75, stored as 191.
                through *= 1.0f - std::clamp(a, 0.0f, 1.0f);
            }
            out[static_cast<size_t>(y) * static_cast<size_t>(outWidth) + static_cast<size_t>(x)] =
                static_cast<uint8_t>(std::lround((1.0f - through) * 255.0f));
        }
    }
    return out;
}

}  // namespace engine
