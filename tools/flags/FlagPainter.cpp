/*
 * Builds flag shapes as colour-and-test pairs and turns a list of them into pixels. The shape
 * functions only capture their geometry by value, so no pixel work happens until PaintFlag calls
 * the tests. Stripes and crosses reduce to Box, stars to Polygon, and Inset wraps the tests of a
 * finished design. The order of the list is the painting order, so callers put the background
 * first.
 */
#include "tools/flags/FlagPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tools::flags {
namespace shape {
namespace {

// Returns count + 1 running sums scaled so that the last is about length: weights 1, 2, 1 over
// length 1 give 0, 0.25, 0.75, 1. A weight list of any other size than count, such as the default
// empty one, means equal stripes.
std::vector<double> Edges(size_t count, const std::vector<double>& weights, double length) {
    std::vector<double> w = weights.size() == count ? weights : std::vector<double>(count, 1.0);
    double total = 0.0;
    for (double each : w) {
        total += each;
    }
    std::vector<double> edges{0.0};
    for (double each : w) {
        edges.push_back(edges.back() + each / total * length);
    }
    return edges;
}

// Even-odd rule: a ray from the point towards larger x flips the answer at each side it crosses,
// so where an outline overlaps itself twice the area counts as outside.
bool InPolygon(const std::vector<double>& xy, double x, double y) {
    bool inside = false;
    const size_t n = xy.size() / 2;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const double xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
        // Comparing both ends with the same strict test counts a corner shared by two sides once,
        // and skips level sides, so the division by yj - yi never sees zero.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) {
            inside = !inside;
        }
    }
    return inside;
}

}  // namespace

Paint Fill(Rgb color) {
    return {color, [](double, double) { return true; }};
}

Paint Box(Rgb color, double x0, double y0, double x1, double y1) {
    // The right and lower edges are excluded, so neighbouring stripes that share an edge never
    // both claim a point.
    return {color, [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }};
}

std::vector<Paint> Horizontal(const std::vector<Rgb>& colors, const std::vector<double>& weights) {
    const std::vector<double> edges = Edges(colors.size(), weights, 1.0);
    std::vector<Paint> paints;
    for (size_t i = 0; i < colors.size(); ++i) {
        // The last stripe reaches one unit past the flag, so rounding in the summed edges cannot
        // leave an uncovered sliver at the bottom.
        paints.push_back(Box(colors[i], 0.0, edges[i], c_width, edges[i + 1] + (i + 1 == colors.size())));
    }
    return paints;
}

std::vector<Paint> Vertical(const std::vector<Rgb>& colors, const std::vector<double>& weights) {
    const std::vector<double> edges = Edges(colors.size(), weights, c_width);
    std::vector<Paint> paints;
    for (size_t i = 0; i < colors.size(); ++i) {
        paints.push_back(Box(colors[i], edges[i], 0.0, edges[i + 1] + (i + 1 == colors.size()), 1.0));
    }
    return paints;
}

Paint Disc(Rgb color, double cx, double cy, double radius) {
    return {color,
            [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; }};
}

Paint Polygon(Rgb color, std::vector<double> xy) {
    return {color, [xy = std::move(xy)](double x, double y) { return InPolygon(xy, x, y); }};
}

Paint Star(Rgb color, double cx, double cy, double radius, int points, double inner) {
    std::vector<double> xy;
    for (int i = 0; i < points * 2; ++i) {
        // Starts at -90 degrees, which is up because y grows downwards, and alternates outer tips
        // with inner notches. Five points give ten corners, 36 degrees apart.
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / points;
        const double r = i % 2 == 0 ? radius : radius * inner;
        xy.push_back(cx + r * std::cos(angle));
        xy.push_back(cy + r * std::sin(angle));
    }
    return Polygon(color, std::move(xy));
}

std::vector<Paint> NordicCross(Rgb color, double centre, double thickness) {
    // Both thicknesses are in flag heights, so the two bars come out equally wide on a 3:2
    // picture.
    return {Box(color, 0.0, 0.5 - thickness / 2, c_width, 0.5 + thickness / 2),
            Box(color, centre - thickness / 2, 0.0, centre + thickness / 2, 1.0)};
}

std::vector<Paint> Cross(Rgb color, double thickness) {
    return NordicCross(color, c_width / 2, thickness);
}

Paint Saltire(Rgb color, double thickness) {
    // Distance to either diagonal of the flag.
    const double length = std::hypot(c_width, 1.0);
    return {color, [=](double x, double y) {
                // Distance from a point to the line through two opposite corners. At the middle
                // (0.75, 0.5) both distances are 0; at the top centre (0.75, 0) both are 0.75 /
                // 1.803, about 0.416, so only a thickness above 0.83 would reach it.
                const double down = std::abs(x * 1.0 - y * c_width) / length;
                const double up = std::abs(x * 1.0 + y * c_width - c_width) / length;
                return std::min(down, up) <= thickness / 2;
            }};
}

std::vector<Paint> Inset(const std::vector<Paint>& design, double x0, double y0, double x1, double y1) {
    // The inset design keeps its own frame: height 1, width c_width.
    std::vector<Paint> paints;
    for (const Paint& paint : design) {
        paints.push_back({paint.color, [=, inside = paint.inside](double x, double y) {
                              // The bounds come first because shapes such as Fill accept points
                              // anywhere and would otherwise spill over the whole outer flag.
                              if (x < x0 || x >= x1 || y < y0 || y >= y1) {
                                  return false;
                              }
                              // Maps the rectangle back to the full inner frame: in a canton from
                              // (0, 0) to (0.75, 0.5), the point (0.375, 0.25) is tested as (0.75,
                              // 0.5). A rectangle that is not 3:2 stretches the design.
                              return inside((x - x0) / (x1 - x0) * c_width, (y - y0) / (y1 - y0));
                          }});
    }
    return paints;
}

}  // namespace shape

engine::Image PaintFlag(const FlagDesign& design, int width, int height) {
    constexpr int c_samples = 4;
    engine::Image image(width, height);
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            double sum[3] = {0.0, 0.0, 0.0};
            for (int sy = 0; sy < c_samples; ++sy) {
                for (int sx = 0; sx < c_samples; ++sx) {
                    const double y = (py + (sy + 0.5) / c_samples) / height;
                    const double x = (px + (sx + 0.5) / c_samples) / width * shape::c_width;
                    // Mid grey shows wherever no shape covers the sample.
                    Rgb color = 0x808080;
                    // Searching from the last shape back and stopping at the first hit gives the
                    // same colour as painting them all in order.
                    for (auto it = design.paints.rbegin(); it != design.paints.rend(); ++it) {
                        if (it->inside(x, y)) {
                            color = it->color;
                            break;
                        }
                    }
                    sum[0] += (color >> 16) & 0xff;
                    sum[1] += (color >> 8) & 0xff;
                    sum[2] += color & 0xff;
                }
            }
            const size_t at =
                (static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 4;
            for (int c = 0; c < 3; ++c) {
                // The mean of 16 samples softens the edges: a pixel half white and half black sums
                // to 2040 and becomes 127.5, rounded to 128.
                image.pixels[at + static_cast<size_t>(c)] =
                    static_cast<uint8_t>(std::lround(sum[c] / (c_samples * c_samples)));
            }
            image.pixels[at + 3] = 255;
        }
    }
    return image;
}

}  // namespace tools::flags
