/*
 * Turns marked-up UTF-8 into runs of code points with one style each, and runs back into plain
 * text. ParseRichText scans for bracketed pieces, ReadTag decides whether a piece is a known tag,
 * and StyleStack holds the style in force; a piece refused at any step is appended as ordinary
 * characters. EscapeRichText relies on that refusal by putting a word joiner after each '<', and
 * PlainText leaves the joiner out again through IsZeroWidth.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <charconv>
#include <optional>

#include "engine/ui/Utf8.h"

namespace engine {

namespace {

constexpr char32_t kWordJoiner = 0x2060;

struct NamedColor {
    std::string_view name;
    const char* hex;
};

constexpr std::array<NamedColor, 22> kNamedColors{{
    {"aqua", "#00ffff"},    {"black", "#000000"},    {"blue", "#0000ff"},      {"brown", "#a52a2a"},
    {"cyan", "#00ffff"},    {"darkblue", "#0000a0"}, {"fuchsia", "#ff00ff"},   {"green", "#008000"},
    {"grey", "#808080"},    {"gray", "#808080"},     {"lightblue", "#add8e6"}, {"lime", "#00ff00"},
    {"magenta", "#ff00ff"}, {"maroon", "#800000"},   {"navy", "#000080"},      {"olive", "#808000"},
    {"orange", "#ffa500"},  {"purple", "#800080"},   {"red", "#ff0000"},       {"silver", "#c0c0c0"},
    {"white", "#ffffff"},   {"yellow", "#ffff00"},
}};

// Strips spaces at the outer ends only, so "< i >" is read as a tag but "<color = red>" is not:
// its name would be "color " with the space.
std::u32string_view Trim(std::u32string_view s) {
    while (!s.empty() && s.front() == U' ') {
        s.remove_prefix(1);
    }
    while (!s.empty() && s.back() == U' ') {
        s.remove_suffix(1);
    }
    return s;
}

// ASCII text of a tag part; none when it holds anything else.
std::optional<std::string> Ascii(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) {
        if (c >= 0x80) {
            return std::nullopt;
        }
        // Below 0x80 a code point equals its one UTF-8 byte, so the cast loses nothing.
        out.push_back(static_cast<char>(c));
    }
    return out;
}

// Removes one pair of like quotes; unlike ends are left in place and then match no value. The
// length test keeps a lone quote from counting as both ends.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

std::optional<Color> ParseColorValue(std::string_view value) {
    value = Unquote(value);
    if (value.empty()) {
        return std::nullopt;
    }
    if (value.front() == '#') {
        // The '#' plus six or eight digits; other lengths never reach FromHex.
        if (value.size() != 7 && value.size() != 9) {
            return std::nullopt;
        }
        return Color::FromHex(value);
    }
    return NamedTextColor(value);
}

std::optional<float> ParseSizeValue(std::string_view value) {
    value = Unquote(value);
    float size = 0.0f;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
    // The end test refuses trailing characters, as in "32px". The negated comparison also refuses
    // "nan", which from_chars accepts, and "inf" fails the upper bound.
    if (ec != std::errc() || end != value.data() + value.size() || !(size > 0.0f) || size > 10000.0f) {
        return std::nullopt;
    }
    return size;
}

enum class TagKind { Color, Size, Italic };

struct Tag {
    TagKind kind;
    bool closing = false;
    TextStyle style;  // for opening tags: the style inside
};

// The style returned is the current one with a single field changed, and StyleStack::Open takes
// just that field. None means the caller shows the piece literally.
std::optional<Tag> ReadTag(std::u32string_view inner, const TextStyle& current) {
    const auto ascii = Ascii(Trim(inner));
    if (!ascii) {
        return std::nullopt;
    }
    const std::string_view body = *ascii;
    if (body == "i") {
        Tag tag{TagKind::Italic, false, current};
        tag.style.italic = true;
        return tag;
    }
    // Closing tags are recognised here even when nothing is open; StyleStack::Close settles that.
    if (body == "/i") {
        return Tag{TagKind::Italic, true, current};
    }
    if (body == "/color") {
        return Tag{TagKind::Color, true, current};
    }
    if (body == "/size") {
        return Tag{TagKind::Size, true, current};
    }
    const size_t eq = body.find('=');
    if (eq == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view name = body.substr(0, eq);
    const std::string_view value = body.substr(eq + 1);
    if (name == "color") {
        if (auto color = ParseColorValue(value)) {
            Tag tag{TagKind::Color, false, current};
            tag.style.color = *color;
            return tag;
        }
    } else if (name == "size") {
        if (auto size = ParseSizeValue(value)) {
            Tag tag{TagKind::Size, false, current};
            tag.style.size = *size;
            return tag;
        }
    }
    return std::nullopt;
}

// Per kind, the values to return to when its innermost tag closes.
class StyleStack {
  public:
    explicit StyleStack(const TextStyle& base) : _current(base) {}
    const TextStyle& Current() const { return _current; }

    // Saves the old value before replacing it. A stack per kind lets tags overlap: in
    // "<color=red><i>a</color>b</i>" the b is back in the base colour but still italic.
    void Open(const Tag& tag) {
        switch (tag.kind) {
            case TagKind::Color:
                _colors.push_back(_current.color);
                _current.color = tag.style.color;
                break;
            case TagKind::Size:
                _sizes.push_back(_current.size);
                _current.size = tag.style.size;
                break;
            case TagKind::Italic:
                _italics.push_back(_current.italic);
                _current.italic = true;
                break;
        }
    }
    // False when nothing of that kind is open.
    bool Close(TagKind kind) {
        switch (kind) {
            case TagKind::Color:
                return Pop(_colors, _current.color);
            case TagKind::Size:
                return Pop(_sizes, _current.size);
            case TagKind::Italic:
                return Pop(_italics, _current.italic);
        }
        return false;
    }

  private:
    template <class T>
    static bool Pop(std::vector<T>& stack, T& value) {
        if (stack.empty()) {
            return false;
        }
        // For italics the vector is vector<bool>, whose back() returns a proxy; assigning it
        // copies the bit out before the pop.
        value = stack.back();
        stack.pop_back();
        return true;
    }

    TextStyle _current;
    std::vector<Color> _colors;
    std::vector<float> _sizes;
    std::vector<bool> _italics;
};

}  // namespace

std::optional<Color> NamedTextColor(std::string_view name) {
    // The match is exact and case-sensitive, so "Red" is not found and its tag stays visible.
    for (const NamedColor& named : kNamedColors) {
        if (named.name == name) {
            return Color::FromHex(named.hex);
        }
    }
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base) {
    const std::u32string cps = DecodeUtf8(text);
    std::vector<TextRun> runs;
    StyleStack styles(base);
    // A run starts only when a character arrives in a style unlike the last run's, so "a<i></i>b"
    // gives the single run "ab".
    auto append = [&](char32_t c) {
        if (runs.empty() || !(runs.back().style == styles.Current())) {
            runs.push_back(TextRun{{}, styles.Current()});
        }
        runs.back().text.push_back(c);
    };
    size_t i = 0;
    while (i < cps.size()) {
        if (cps[i] == U'<') {
            // Stopping at either bracket makes a '<' literal when another '<' comes before any
            // '>': in "a < b <i>c" only "<i>" is read as a tag.
            const size_t close = cps.find_first_of(U"<>", i + 1);
            if (close != std::u32string::npos && cps[close] == U'>') {
                const std::u32string_view inner(cps.data() + i + 1, close - i - 1);
                if (auto tag = ReadTag(inner, styles.Current())) {
                    // Opening always succeeds, so the comma expression yields true; closing fails
                    // when its kind has nothing open, and the tag is then shown.
                    const bool applied = tag->closing ? styles.Close(tag->kind) : (styles.Open(*tag), true);
                    if (applied) {
                        i = close + 1;
                        continue;
                    }
                }
            }
        }
        // Takes one character only; the rest of a refused piece goes through the scan again as
        // text.
        append(cps[i]);
        ++i;
    }
    std::erase_if(runs, [](const TextRun& run) { return run.text.empty(); });
    return runs;
}

std::string PlainText(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& run : runs) {
        for (char32_t c : run.text) {
            if (!IsZeroWidth(c)) {
                AppendUtf8(out, c);
            }
        }
    }
    return out;
}

std::string EscapeRichText(std::string_view playerText) {
    std::string out;
    for (char32_t c : DecodeUtf8(playerText)) {
        // The last two values are Unicode's line and paragraph separators, outside the ASCII
        // control range. Each character gives its own space, so CR LF becomes two.
        if (c < 0x20 || c == 0x7F || c == 0x2028 || c == 0x2029) {
            out.push_back(' ');
            continue;
        }
        AppendUtf8(out, c);
        if (c == U'<') {
            // The joiner is not ASCII, so Ascii() refuses a tag body that begins with it, and
            // "<i>" in a nickname is printed.
            AppendUtf8(out, kWordJoiner);
        }
    }
    return out;
}

bool IsZeroWidth(char32_t c) {
    return c == 0x200B || c == 0x200C || c == 0x200D || c == kWordJoiner || c == 0xFEFF;
}

}  // namespace engine
