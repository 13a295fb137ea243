#include "app/AppIcon.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#include <stb/stb_image_resize.h>

namespace app {

namespace {

// The corner's radius as a share of the side, as desktop icon themes draw them.
constexpr float c_cornerShare = 0.18f;

// How much of the pixel (x, y) lies inside the rounded square (0..1), by its
// centre's distance from the corner's circle: a one-pixel soft edge.
float Coverage(int x, int y, int size) {
    const float half = static_cast<float>(size) * 0.5f;
    const float radius = static_cast<float>(size) * c_cornerShare;
    const float px = std::abs(static_cast<float>(x) + 0.5f - half);
    const float py = std::abs(static_cast<float>(y) + 0.5f - half);
    const float dx = std::max(px - (half - radius), 0.0f);
    const float dy = std::max(py - (half - radius), 0.0f);
    const float outside = std::sqrt(dx * dx + dy * dy) - radius;
    return std::clamp(0.5f - outside, 0.0f, 1.0f);
}

}  // namespace

const std::vector<int>& AppIcon::Sizes() {
    // The hicolor theme's usual sizes.
    static const std::vector<int> sizes = {16, 24, 32, 48, 64, 128, 256, 512};
    return sizes;
}

std::string AppIcon::FileName(int size) {
    return "Icons/App/splitslope_" + std::to_string(size) + ".png";
}

engine::Image AppIcon::Scaled(const engine::Image& master, int size) {
    engine::Image icon(size, size);
    if (master.IsEmpty() || size <= 0) {
        return icon;
    }
    stbir_resize_uint8_srgb(master.pixels.data(), master.width, master.height, 0, icon.pixels.data(), size,
                            size, 0, 4, 3, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::uint8_t& alpha =
                icon.pixels[(static_cast<size_t>(y) * static_cast<size_t>(size) + x) * 4 + 3];
            alpha = static_cast<std::uint8_t>(std::lround(alpha * Coverage(x, y, size)));
        }
    }
    return icon;
}

}  // namespace app
