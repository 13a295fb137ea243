/*
 * Converts colours to and from HSV and hex text, and blends them. Hue is a fraction of a full turn
 * split into six sectors, and both HSV directions rely on the same sector order. Hex text holds 8
 * bits per channel, so a round trip through it can lose precision.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

Color Color::FromHsv(float h, float s, float v) {
    // Wraps any finite hue, negative ones included: -0.25 becomes 0.75.
    h = h - std::floor(h);
    s = std::clamp(s, 0.0f, 1.0f);
    v = std::clamp(v, 0.0f, 1.0f);
    const float scaled = h * 6.0f;
    // The remainder matters when a tiny negative hue rounds up to exactly 1: sector 6 becomes 0,
    // which is red again.
    const int sector = static_cast<int>(scaled) % 6;
    const float f = scaled - std::floor(scaled);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    // Hue 0.5 at full saturation and value gives sector 3 with f 0, so p is 0, q is 1 and the
    // result is cyan.
    switch (sector) {
        case 0:
            return {v, t, p, 1.0f};
        case 1:
            return {q, v, p, 1.0f};
        case 2:
            return {p, v, t, 1.0f};
        case 3:
            return {p, q, v, 1.0f};
        case 4:
            return {t, p, v, 1.0f};
        default:
            return {v, p, q, 1.0f};
    }
}

Hsv ToHsv(const Color& c) {
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    const float delta = max - min;
    Hsv out;
    out.v = max;
    out.s = max > 0.0f ? delta / max : 0.0f;
    // Greys have no hue; leaving here keeps it at 0 and avoids dividing by zero below.
    if (delta <= 0.0f) {
        return out;
    }
    float h;
    if (max == c.r) {
        h = (c.g - c.b) / delta;
    } else if (max == c.g) {
        h = 2.0f + (c.b - c.r) / delta;
    } else {
        h = 4.0f + (c.r - c.g) / delta;
    }
    h /= 6.0f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.083, stored as 0.917.
    out.h = h < 0.0f ? h + 1.0f : h;
    return out;
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

int Channel(float x) {
    // Rounds to nearest, so 0.5 becomes 128 rather than 127.
    return static_cast<int>(std::lround(std::clamp(x, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    }
    if (text.size() != 6 && text.size() != 8) {
        return std::nullopt;
    }
    // Alpha starts opaque for the six-digit form, which never writes the fourth entry.
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex() const {
    char text[10];
    // Tests the rounded value, so an alpha of 0.999 still gives the short form.
    if (Channel(a) == 255) {
        std::snprintf(text, sizeof text, "#%02X%02X%02X", Channel(r), Channel(g), Channel(b));
    } else {
        std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", Channel(r), Channel(g), Channel(b), Channel(a));
    }
    return text;
}

Color Lerp(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
