/*
 * Rasterises shapes and text straight into an RGBA image, pixel by pixel. Every shape ends in
 * Blend, which clips to the picture and mixes the colour in, so callers may pass coordinates
 * outside it and later shapes cover earlier ones. Discs are drawn as rings, and lines as thin
 * convex quads. Glyphs are copied from the font's atlas, with its alpha as coverage.
 */
#include "game/telemetry/plot/PlotCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

namespace game {

namespace {

// The sign tells on which side of `a` the vector `b` lies; the size is twice the area of the
// triangle they span.
float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

// The picture starts opaque whatever the background's alpha, and stays so because Blend leaves the
// alpha channel alone.
PlotCanvas::PlotCanvas(int width, int height, Colour background) : _image(width, height) {
    for (size_t i = 0; i < _image.pixels.size(); i += 4) {
        _image.pixels[i] = background.r;
        _image.pixels[i + 1] = background.g;
        _image.pixels[i + 2] = background.b;
        _image.pixels[i + 3] = 255;
    }
}

void PlotCanvas::Blend(int x, int y, Colour colour, float coverage) {
    if (x < 0 || y < 0 || x >= _image.width || y >= _image.height || coverage <= 0.0f) {
        return;
    }
    // Coverage and the colour's own alpha multiply. At a = 0.5 a channel of 100 under a colour of
    // 200 becomes 100 + (200 - 100) * 0.5 = 150.
    const float a = std::min(coverage, 1.0f) * static_cast<float>(colour.a) / 255.0f;
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(_image.width) + static_cast<size_t>(x)) * 4;
    for (int c = 0; c < 3; ++c) {
        const float under = _image.pixels[i + static_cast<size_t>(c)];
        _image.pixels[i + static_cast<size_t>(c)] =
            static_cast<uint8_t>(std::lround(under + (static_cast<float>(colour[c]) - under) * a));
    }
}

// Edges are widened to whole pixels without smoothing: x from 10.2 to 12.5 fills columns 10, 11
// and 12. A rectangle of no width on a whole coordinate draws nothing, as for a bar with a zero
// share.
void PlotCanvas::FillRect(glm::vec2 from, glm::vec2 to, Colour colour) {
    for (int y = static_cast<int>(std::floor(from.y)); y < static_cast<int>(std::ceil(to.y)); ++y) {
        for (int x = static_cast<int>(std::floor(from.x)); x < static_cast<int>(std::ceil(to.x)); ++x) {
            Blend(x, y, colour);
        }
    }
}

void PlotCanvas::FillConvex(const std::vector<glm::vec2>& corners, Colour colour) {
    if (corners.size() < 3) {
        return;
    }
    glm::vec2 low = corners[0];
    glm::vec2 high = corners[0];
    float area = 0.0f;
    for (size_t i = 0; i < corners.size(); ++i) {
        low = glm::min(low, corners[i]);
        high = glm::max(high, corners[i]);
        // Adds up to twice the signed area; its sign gives the direction in which the corners run.
        area += Cross(corners[i], corners[(i + 1) % corners.size()]);
    }
    // Flips the edge tests for the other direction, so both ways round work. The square (0,0),
    // (1,0), (1,1), (0,1) sums to 2 and keeps side at 1.
    const float side = area < 0.0f ? -1.0f : 1.0f;
    // The box is cut to the picture before the scan, so a polygon reaching far outside costs no
    // extra work.
    for (int y = std::max(0, static_cast<int>(low.y)); y <= std::min(Height() - 1, static_cast<int>(high.y));
         ++y) {
        for (int x = std::max(0, static_cast<int>(low.x));
             x <= std::min(Width() - 1, static_cast<int>(high.x)); ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            bool inside = true;
            for (size_t i = 0; i < corners.size() && inside; ++i) {
                const glm::vec2 a = corners[i];
                const glm::vec2 b = corners[(i + 1) % corners.size()];
                // Tested at the pixel's centre, which must lie on the inner side of each edge.
                // Zero counts as inside, so a centre exactly on an edge shared by two quads is not
                // left out by both.
                inside = Cross(b - a, p - a) * side >= 0.0f;
            }
            if (inside) {
                Blend(x, y, colour);
            }
        }
    }
}

// A band as thick as the radius has its inner edge at the centre, which leaves no hole.
void PlotCanvas::Disc(glm::vec2 centre, float radius, Colour colour) {
    Ring(centre, radius, radius, colour);
}

// The radius is that of the outer edge and the thickness goes inward from it. The scanned box is a
// pixel larger all round to hold the soft edge.
void PlotCanvas::Ring(glm::vec2 centre, float radius, float thickness, Colour colour) {
    const int x0 = static_cast<int>(std::floor(centre.x - radius - 1.0f));
    const int y0 = static_cast<int>(std::floor(centre.y - radius - 1.0f));
    const int x1 = static_cast<int>(std::ceil(centre.x + radius + 1.0f));
    const int y1 = static_cast<int>(std::ceil(centre.y + radius + 1.0f));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float d =
                glm::length(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - centre);
            // Anti-aliased by a pixel's width at both edges of the band.
            const float outer = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            // For radius 5 and thickness 2, coverage is a half at distance 5, full at 4, a half
            // again at 3 and zero at 2.5.
            const float inner = std::clamp(d - (radius - thickness) + 0.5f, 0.0f, 1.0f);
            Blend(x, y, colour, std::min(outer, inner));
        }
    }
}

void PlotCanvas::Line(glm::vec2 from, glm::vec2 to, float thickness, Colour colour) {
    const glm::vec2 along = to - from;
    const float length = glm::length(along);
    // Too short to give a direction, and dividing by its length could fail, so it becomes a dot of
    // the line's thickness.
    if (length < 1e-3f) {
        Disc(from, thickness * 0.5f, colour);
        return;
    }
    // Half the thickness to each side at right angles to the line. The ends are cut square at
    // `from` and `to`.
    const glm::vec2 across = glm::vec2(-along.y, along.x) / length * (thickness * 0.5f);
    FillConvex({from + across, to + across, to - across, from - across}, colour);
}

// Segments are blended one by one, so a translucent colour builds up where they overlap at a
// joint. Fewer than two points draw nothing.
void PlotCanvas::Polyline(const std::vector<glm::vec2>& points, float thickness, Colour colour) {
    for (size_t i = 1; i < points.size(); ++i) {
        Line(points[i - 1], points[i], thickness, colour);
    }
}

float PlotCanvas::Text(engine::Font* font, glm::vec2 pen, std::string_view utf8, int pixelSize,
                       Colour colour) {
    if (font == nullptr) {
        return 0.0f;
    }
    const float start = pen.x;
    for (const char32_t point : engine::DecodeUtf8(utf8)) {
        const engine::Glyph& glyph = font->GetGlyph(point, pixelSize);
        const engine::Image& atlas = font->Atlas().Pixels();
        // The glyph's uv are fractions of the atlas, turned back into pixels here: 0.25 of a width
        // of 512 is column 128.
        const int u0 = static_cast<int>(std::lround(glyph.uv.x * static_cast<float>(atlas.width)));
        const int v0 = static_cast<int>(std::lround(glyph.uv.y * static_cast<float>(atlas.height)));
        const int left = static_cast<int>(std::lround(pen.x + glyph.bearing.x));
        // The bearing is measured upward from the baseline while y grows downward, hence the
        // minus.
        const int top = static_cast<int>(std::lround(pen.y - glyph.bearing.y));
        for (int y = 0; y < static_cast<int>(glyph.size.y); ++y) {
            for (int x = 0; x < static_cast<int>(glyph.size.x); ++x) {
                // Keeps the read within the atlas at its right and bottom edges; the target side
                // is clipped by Blend.
                if (u0 + x < atlas.width && v0 + y < atlas.height) {
                    Blend(left + x, top + y, colour, static_cast<float>(atlas.At(u0 + x, v0 + y).a) / 255.0f);
                }
            }
        }
        pen.x += glyph.advance;
    }
    return pen.x - start;
}

// Sums the same advances by which Text moves its pen, so a label can be centred before it is
// drawn. Without a font it is 0, as in Text.
float PlotCanvas::TextWidth(engine::Font* font, std::string_view utf8, int pixelSize) {
    float width = 0.0f;
    if (font != nullptr) {
        for (const char32_t point : engine::DecodeUtf8(utf8)) {
            width += font->GetGlyph(point, pixelSize).advance;
        }
    }
    return width;
}

}  // namespace game
