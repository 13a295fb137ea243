#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A colour with red, green, blue and opacity, each nominally 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Yellow() { return {1.0f, 0.92f, 0.016f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    // From hue (0..1, wrapping), saturation and value (0..1); opaque.
    static Color FromHsv(float h, float s, float v);
    // "#rrggbb" or "#rrggbbaa" (the '#' optional, either case); none when malformed.
    static std::optional<Color> FromHex(std::string_view text);

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // "#RRGGBB", or "#RRGGBBAA" when not opaque; channels clamped to 0..1.
    std::string ToHex() const;

    bool operator==(const Color&) const = default;
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
};

struct Hsv {
    float h = 0.0f;  // 0..1
    float s = 0.0f;
    float v = 0.0f;
};

// Hue, saturation and value of the colour's red, green and blue.
Hsv ToHsv(const Color& c);
// Per channel, t clamped to 0..1.
Color Lerp(const Color& a, const Color& b, float t);

}  // namespace engine
