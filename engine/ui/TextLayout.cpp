/*
 * Turns styled text into placed glyph quads. Runs are flattened into one list of measured
 * characters, which is broken into lines, cut to the rectangle unless overflow is allowed, then
 * aligned and placed from the top line down. Glyphs are measured at a whole raster pixel size and
 * divided back, so the later steps work in canvas units. Cutting comes before the extent is
 * summed, because alignment depends on the lines and widths that remain.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

constexpr char32_t kEllipsis = 0x2026;

struct Item {
    char32_t cp;
    TextStyle style;
    float advance;  // canvas units
};

struct Line {
    std::vector<Item> items;
    float width = 0.0f;
    bool cut = false;  // text was left out at its end
};

// Glyph measures in canvas units. Sizes beyond what the atlas rasterises are
// drawn from the largest raster, scaled up.
class Measurer {
  public:
    // The floor keeps _ppu above zero, as Scale returns it for a style without a positive size and
    // the measures are divided by Scale.
    Measurer(Font& font, float pixelsPerUnit) : _font(font), _ppu(std::max(pixelsPerUnit, 1e-3f)) {}

    int PixelSize(const TextStyle& style) const {
        const long wanted = std::lround(style.size * _ppu);
        return static_cast<int>(std::clamp<long>(wanted, Font::kMinPixelSize, Font::kMaxPixelSize));
    }
    // Raster pixels per canvas unit for that style.
    float Scale(const TextStyle& style) const {
        // Uses the rounded and clamped raster size, so dividing by it undoes the rounding: size 10
        // at 1.25 pixels per unit wants 12.5, becomes 13 if the font's limits allow, and gives a
        // scale of 1.3.
        return style.size > 0.0f ? static_cast<float>(PixelSize(style)) / style.size : _ppu;
    }
    float Advance(char32_t cp, const TextStyle& style) const {
        if (IsZeroWidth(cp) || cp == U'\n') {
            return 0.0f;
        }
        return _font.GetGlyph(cp, PixelSize(style)).advance / Scale(style);
    }
    FontMetrics Metrics(const TextStyle& style) const {
        FontMetrics m = _font.Metrics(PixelSize(style));
        const float scale = Scale(style);
        m.ascender /= scale;
        m.descender /= scale;
        m.lineHeight /= scale;
        return m;
    }
    const Glyph& GlyphOf(char32_t cp, const TextStyle& style) const {
        return _font.GetGlyph(cp, PixelSize(style));
    }

  private:
    Font& _font;
    float _ppu;
};

float Width(const std::vector<Item>& items) {
    float w = 0.0f;
    for (const Item& item : items) {
        w += item.advance;
    }
    return w;
}

// Returns at least one line, even for no items. Newlines end a line and are not stored.
std::vector<Line> BreakLines(const std::vector<Item>& items, const TextLayoutSettings& settings) {
    std::vector<Line> lines(1);
    const float maxWidth = settings.size.x;
    for (const Item& item : items) {
        if (item.cp == U'\n') {
            lines.emplace_back();
            continue;
        }
        Line& line = lines.back();
        // A space never triggers a break and may hang past the edge. An empty line takes its first
        // character however wide it is.
        if (settings.wrap && !line.items.empty() && line.width + item.advance > maxWidth && item.cp != U' ') {
            // Break after the last space when there is one, else before this character.
            auto space = std::find_if(line.items.rbegin(), line.items.rend(),
                                      [](const Item& i) { return i.cp == U' '; });
            Line next;
            if (space != line.items.rend()) {
                // base() points one past the found space, so cut - 1 is the space itself, which is
                // dropped. The tail is copied before the erase destroys it: with "ab cd" full and
                // "e" next, the lines become "ab" and "cde".
                const auto cut = space.base();  // first item after the space
                next.items.assign(cut, line.items.end());
                line.items.erase(cut - 1, line.items.end());
            }
            line.width = Width(line.items);
            next.items.push_back(item);
            next.width = Width(next.items);
            // This can reallocate lines and leave the reference `line` dangling, so nothing may
            // use it afterwards.
            lines.push_back(std::move(next));
            continue;
        }
        line.items.push_back(item);
        line.width += item.advance;
    }
    return lines;
}

// Drops characters from the end until the line (plus `reserve`) fits.
void CutToWidth(Line& line, float maxWidth, float reserve) {
    while (!line.items.empty() && line.width + reserve > maxWidth) {
        line.width -= line.items.back().advance;
        line.items.pop_back();
        line.cut = true;
    }
}

void AddEllipsis(Line& line, float maxWidth, const Measurer& measure, const TextStyle& fallback) {
    // Read before cutting, so the style is that of the last character on entry. The ellipsis is
    // added even when nothing else fits, and may then be wider than maxWidth.
    const TextStyle style = line.items.empty() ? fallback : line.items.back().style;
    const float advance = measure.Advance(kEllipsis, style);
    CutToWidth(line, maxWidth, advance);
    // Trailing spaces before the ellipsis read as a gap.
    while (!line.items.empty() && line.items.back().cp == U' ') {
        line.width -= line.items.back().advance;
        line.items.pop_back();
    }
    line.items.push_back(Item{kEllipsis, style, advance});
    line.width += advance;
}

}  // namespace

TextLayoutResult LayoutText(const std::vector<TextRun>& runs, Font& font,
                            const TextLayoutSettings& settings) {
    const Measurer measure(font, settings.pixelsPerUnit);
    TextStyle baseStyle = runs.empty() ? TextStyle{} : runs.front().style;
    std::vector<Item> items;
    for (const TextRun& run : runs) {
        // Negated so that a NaN size is skipped too.
        if (!(run.style.size > 0.0f)) {
            continue;  // a zero size shows nothing
        }
        for (char32_t cp : run.text) {
            if (!IsZeroWidth(cp) && cp != U'\r') {
                items.push_back(Item{cp, run.style, measure.Advance(cp, run.style)});
            }
        }
    }
    std::vector<Line> lines = BreakLines(items, settings);
    const bool clip = settings.overflow != TextOverflow::Overflow;

    // Line heights from the tallest style on each line.
    auto lineMetrics = [&](const Line& line) {
        FontMetrics m = measure.Metrics(line.items.empty() ? baseStyle : line.items.front().style);
        for (const Item& item : line.items) {
            const FontMetrics im = measure.Metrics(item.style);
            m.ascender = std::max(m.ascender, im.ascender);
            m.descender = std::max(m.descender, im.descender);
            m.lineHeight = std::max(m.lineHeight, im.lineHeight);
        }
        m.lineHeight *= settings.lineSpacing;
        return m;
    };
    if (clip) {
        float height = 0.0f;
        size_t keep = 0;
        // Counts the lines that fit, keeping the first even if it is too tall. With a height of 50
        // and lines of 20, the sums are 20, 40 and 60, so keep stops at 2. The small tolerance
        // absorbs rounding in the sums.
        for (; keep < lines.size(); ++keep) {
            height += lineMetrics(lines[keep]).lineHeight;
            if (height > settings.size.y + 1e-3f && keep > 0) {
                break;
            }
        }
        if (keep < lines.size()) {
            lines.resize(keep);
            // Marks the last kept line even if its own text fits, so that Ellipsis mode shows that
            // lines were dropped.
            lines.back().cut = true;
        }
        for (Line& line : lines) {
            CutToWidth(line, settings.size.x, 0.0f);
        }
        if (settings.overflow == TextOverflow::Ellipsis) {
            for (Line& line : lines) {
                if (line.cut) {
                    AddEllipsis(line, settings.size.x, measure, baseStyle);
                }
            }
        }
    }

    TextLayoutResult result;
    result.lineCount = static_cast<int>(lines.size());
    std::vector<FontMetrics> metrics;
    for (const Line& line : lines) {
        metrics.push_back(lineMetrics(line));
        result.extent.x = std::max(result.extent.x, line.width);
        result.extent.y += metrics.back().lineHeight;
    }
    // y grows upwards from the lower left, so lines start at a high top and step down. For Middle,
    // a height of 100 and an extent of 40 give 70, leaving 30 above and below.
    float top = settings.size.y;
    if (settings.vertical == VerticalAlign::Middle) {
        top = (settings.size.y + result.extent.y) * 0.5f;
    } else if (settings.vertical == VerticalAlign::Bottom) {
        top = result.extent.y;
    }
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        const FontMetrics& m = metrics[l];
        // Line boxes centre the font's ascent and descent in the line height.
        const float baseline = top - (m.lineHeight - (m.ascender + m.descender)) * 0.5f - m.ascender;
        float pen = 0.0f;
        if (settings.horizontal == HorizontalAlign::Center) {
            pen = (settings.size.x - line.width) * 0.5f;
        } else if (settings.horizontal == HorizontalAlign::Right) {
            pen = settings.size.x - line.width;
        }
        for (const Item& item : line.items) {
            AppendUtf8(result.visibleText, item.cp);
            const Glyph& glyph = measure.GlyphOf(item.cp, item.style);
            const float ppu = measure.Scale(item.style);
            // A glyph without width gets no quad but still moves the pen and stays in visibleText.
            if (glyph.size.x > 0.0f) {
                PlacedGlyph placed;
                placed.min = {pen + glyph.bearing.x / ppu, baseline + (glyph.bearing.y - glyph.size.y) / ppu};
                placed.max = {placed.min.x + glyph.size.x / ppu, baseline + glyph.bearing.y / ppu};
                placed.uv = glyph.uv;
                placed.baseline = baseline;
                placed.style = item.style;
                placed.codePoint = item.cp;
                placed.pixelSize = measure.PixelSize(item.style);
                placed.scale = ppu;
                result.glyphs.push_back(placed);
            }
            pen += item.advance;
        }
        if (l + 1 < lines.size()) {
            result.visibleText.push_back('\n');
        }
        top -= m.lineHeight;
    }
    return result;
}

}  // namespace engine
