#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace tools::flags {

// A colour as the flag tables write it: 0xRRGGBB.
using Rgb = std::uint32_t;

// One shape of a flag in its colour. Coordinates are in units of the flag's
// height: y from 0 (top) to 1 (bottom), x from 0 (the hoist) to the flag's
// width (1.5 for the 3:2 flags the boards show), so circles stay round.
struct Paint {
    Rgb color = 0;
    std::function<bool(double x, double y)> inside;
};

// A flag: its shapes, each painted over the ones before it.
struct FlagDesign {
    std::string code;  // ISO 3166-1 alpha-2, lower case; "unknown" for the fallback
    std::vector<Paint> paints;
};

// Shapes in flag coordinates (see Paint).
namespace shape {
constexpr double c_width = 1.5;

Paint Fill(Rgb color);
// Stripes across (top to bottom) or along (hoist to fly), in proportion to their weights.
std::vector<Paint> Horizontal(const std::vector<Rgb>& colors, const std::vector<double>& weights = {});
std::vector<Paint> Vertical(const std::vector<Rgb>& colors, const std::vector<double>& weights = {});
Paint Box(Rgb color, double x0, double y0, double x1, double y1);
Paint Disc(Rgb color, double cx, double cy, double radius);
Paint Polygon(Rgb color, std::vector<double> xy);  // x0, y0, x1, y1, ...
Paint Star(Rgb color, double cx, double cy, double radius, int points = 5, double inner = 0.382);
// The cross of the Nordic flags: a bar across and one down at x = centre.
std::vector<Paint> NordicCross(Rgb color, double centre, double thickness);
// A cross through the middle, and the diagonal one.
std::vector<Paint> Cross(Rgb color, double thickness);
Paint Saltire(Rgb color, double thickness);
// Another design drawn into a rectangle of this one (a canton).
std::vector<Paint> Inset(const std::vector<Paint>& design, double x0, double y0, double x1, double y1);
}  // namespace shape

// Draws a design into a picture (4 × 4 samples a pixel).
engine::Image PaintFlag(const FlagDesign& design, int width, int height);

}  // namespace tools::flags
