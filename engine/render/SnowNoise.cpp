/*
 * Fills an RGBA picture with repeatable noise: Make blends two octaves of Value into each colour
 * channel and picks scattered alpha texels straight from Hash. Value interpolates between Lattice
 * points, whose wrapped coordinates make the opposite edges meet.
 */
#include "engine/render/SnowNoise.h"

#include <cmath>

namespace engine::SnowNoise {

namespace {

std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

float Lattice(int x, int y, int cells, std::uint32_t seed) {
    // In C++ the remainder keeps the sign, hence the added `cells`: with 4 cells, -1 becomes 3. At
    // the right edge 4 becomes 0, which joins the tile.
    const auto wrap = [cells](int v) { return static_cast<std::uint32_t>(((v % cells) + cells) % cells); };
    return static_cast<float>(Hash(wrap(x), wrap(y), seed) & 0xffffu) / 65535.0f;
}

// Smooth value noise that tiles: `cells` lattice cells across the picture.
float Value(int px, int py, int cells, std::uint32_t seed) {
    const float scale = static_cast<float>(cells) / static_cast<float>(kSize);
    const float x = static_cast<float>(px) * scale;
    const float y = static_cast<float>(py) * scale;
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    auto smooth = [](float t) { return t * t * (3.0f - 2.0f * t); };
    // Easing flattens the slope at lattice points and so hides the grid. With 4 cells, pixel 80
    // lies at 1.25, and its fraction 0.25 eases to 0.15625.
    const float fx = smooth(x - static_cast<float>(x0));
    const float fy = smooth(y - static_cast<float>(y0));
    const float a = Lattice(x0, y0, cells, seed);
    const float b = Lattice(x0 + 1, y0, cells, seed);
    const float c = Lattice(x0, y0 + 1, cells, seed);
    const float d = Lattice(x0 + 1, y0 + 1, cells, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f));
}

}  // namespace

std::vector<std::uint8_t> Make() {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSize * kSize * 4));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            std::uint8_t* p = &pixels[static_cast<std::size_t>((y * kSize + x) * 4)];
            // The weights of each pair add up to 1, keeping the sum within 0 to 1, and every
            // octave has its own seed so that no two share a pattern.
            p[0] = Byte(0.7f * Value(x, y, 4, 1u) + 0.3f * Value(x, y, 8, 2u));
            p[1] = Byte(0.65f * Value(x, y, 16, 3u) + 0.35f * Value(x, y, 32, 4u));
            p[2] = Byte(0.6f * Value(x, y, 64, 5u) + 0.4f * Value(x, y, 128, 6u));
            p[3] = (Hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 7u) % 60u) == 0u ? 255
                                                                                                        : 0;
        }
    }
    return pixels;
}

}  // namespace engine::SnowNoise
