#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/RichText.h"

namespace engine {

class Font;

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };
// What happens to text that does not fit its rectangle.
enum class TextOverflow {
    Overflow,  // drawn beyond the rectangle
    Truncate,  // cut at the edge (characters that do not fit, lines that do not fit)
    Ellipsis,  // cut, with "…" where text was left out
};

struct TextLayoutSettings {
    glm::vec2 size{100.0f, 30.0f};  // the rectangle, canvas units
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wrap = false;
    TextOverflow overflow = TextOverflow::Overflow;
    float lineSpacing = 1.0f;
    float pixelsPerUnit = 1.0f;  // glyphs are rasterised at size × this
};

// One glyph quad; coordinates in canvas units from the rectangle's lower left.
struct PlacedGlyph {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec4 uv{0.0f};  // u0, v0 (top), u1, v1 (bottom)
    float baseline = 0.0f;
    TextStyle style;
    char32_t codePoint = 0;
    int pixelSize = 0;   // the raster it was drawn from
    float scale = 1.0f;  // raster pixels per canvas unit
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    std::string visibleText;  // what is shown, lines joined by '\n'
    int lineCount = 0;
    glm::vec2 extent{0.0f};  // width of the widest line, height of all lines
};

// Lays styled runs out in a rectangle: lines (explicit '\n', and word wrap when
// asked, breaking inside a word only when it alone is too wide), alignment,
// overflow. Zero-width characters take no room.
TextLayoutResult LayoutText(const std::vector<TextRun>& runs, Font& font, const TextLayoutSettings& settings);

// The horizontal shear of italic text: x moves by this times the height above
// the baseline.
inline constexpr float kItalicShear = 0.2f;

}  // namespace engine
