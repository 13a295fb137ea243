#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// How a stretch of text looks: colour, size in canvas units, italic.
struct TextStyle {
    Color color = Color::White();
    float size = 32.0f;
    bool italic = false;

    bool operator==(const TextStyle&) const = default;
};

// A stretch of text with one style, as code points.
struct TextRun {
    std::u32string text;
    TextStyle style;
};

// The markup subset the game's texts use:
//   <color=#rrggbb>, <color=#rrggbbaa>, <color=name> (also quoted) ... </color>
//   <size=N> ... </size>   (N > 0, canvas units)
//   <i> ... </i>           (italic)
// Tags nest; a closing tag ends the innermost open tag of its kind, and a tag
// left open runs to the end. Anything that is not one of these tags (unknown
// names, bad values, a closing tag with nothing open, a '<' without '>') is
// shown as the literal text it is.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base);
// The text as shown, markup removed.
std::string PlainText(const std::vector<TextRun>& runs);
// The named colours <color=name> knows; none for any other name.
std::optional<Color> NamedTextColor(std::string_view name);

// Player-made text (nicknames) made safe to put inside rich text: it shows
// exactly as typed, opens and closes no tag, and starts no new line. Every '<'
// is followed by an invisible word joiner (U+2060, which the layout does not
// draw) and line breaks and other control characters become spaces.
std::string EscapeRichText(std::string_view playerText);

// Code points the layout skips entirely (zero-width joiners and spaces).
bool IsZeroWidth(char32_t codePoint);

}  // namespace engine
