/*
 * Checks the rich text parser, its escaping and the UTF-8 helpers as plain functions on strings,
 * with no font or canvas. ParseRichText turns markup and a base style into a list of styled runs,
 * and Describe flattens that list into one line so a table row can state the whole result. The
 * escaping test goes the other way round: it puts escaped names inside real markup and parses the
 * lot.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// White, size 20 and not italic: what text outside all tags shows in the expectations below.
const TextStyle kBase{Color::White(), 20.0f, false};

// One run as "text|#RRGGBB[AA]|size|i" for compact expectations.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& run : runs) {
        if (!out.empty()) {
            out += " / ";
        }
        // The size is cut to a whole number, so 96.5 reads 96. Alpha appears only when the colour
        // is not opaque.
        out += EncodeUtf8(run.text) + "|" + run.style.color.ToHex() + "|" +
               std::to_string(static_cast<int>(run.style.size)) + (run.style.italic ? "|i" : "");
    }
    return out;
}

TEST(RichTextTest, ParsesTheSubsetAndShowsEverythingElseLiterally) {
    struct Case {
        const char* markup;
        const char* expected;
    };
    // Tags that are not understood join the text around them, so "<b>bold?</b>" stays one run.
    // Closing tags need not be in order: in "<i><size=30>a</i>b</size>" the italic ends while the
    // size of 30 goes on.
    const Case cases[] = {
        {"plain", "plain|#FFFFFF|20"},
        {"<color=#ff0000>red</color> back", "red|#FF0000|20 /  back|#FFFFFF|20"},
        {"<color=#00ff0080>half</color>", "half|#00FF0080|20"},
        {"<color=red>x</color>", "x|#FF0000|20"},
        {"<color=\"orange\">x", "x|#FFA500|20"},
        {"<size=40>big</size>small", "big|#FFFFFF|40 / small|#FFFFFF|20"},
        {"<size=96.5>1</size>st", "1|#FFFFFF|96 / st|#FFFFFF|20"},
        {"<i>lean</i>", "lean|#FFFFFF|20|i"},
        // Nesting: each closing tag returns to what was open around it.
        {"<color=#ff0000>a<color=#0000ff>b</color>c</color>d",
         "a|#FF0000|20 / b|#0000FF|20 / c|#FF0000|20 / d|#FFFFFF|20"},
        {"<i><size=30>a</i>b</size>", "a|#FFFFFF|30|i / b|#FFFFFF|30"},
        // An open tag runs to the end.
        {"<color=#123456>to the end", "to the end|#123456|20"},
        // Malformed: shown as typed.
        {"<color=notacolour>x", "<color=notacolour>x|#FFFFFF|20"},
        {"<color=#12345>x", "<color=#12345>x|#FFFFFF|20"},
        {"<size=0>x", "<size=0>x|#FFFFFF|20"},
        {"<size=-3>x", "<size=-3>x|#FFFFFF|20"},
        {"<size=big>x", "<size=big>x|#FFFFFF|20"},
        {"<b>bold?</b>", "<b>bold?</b>|#FFFFFF|20"},
        {"</color>stray", "</color>stray|#FFFFFF|20"},
        {"a < b > c", "a < b > c|#FFFFFF|20"},
        {"1 <2", "1 <2|#FFFFFF|20"},
        {"<<i>x", "<|#FFFFFF|20 / x|#FFFFFF|20|i"},
        {"<i>x</i></i>", "x|#FFFFFF|20|i / </i>|#FFFFFF|20"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(ParseRichText(c.markup, kBase)), c.expected) << c.markup;
    }
}

TEST(RichTextTest, EscapedPlayerTextShowsAsTypedAndOpensNothing) {
    const char* nicknames[] = {"<color=red>", "</color>", "<size=200>Big", "<i>", "a<b", "<<>>", "Zoë"};
    for (const char* nick : nicknames) {
        const std::string safe = EscapeRichText(nick);
        // Inside real markup, the nickname neither changes nor ends the style around it.
        const auto runs = ParseRichText("<color=#00ff00>" + safe + "</color>!", kBase);
        // Exactly two runs: the name and the "!". A tag taking effect inside the name would split
        // it or change the style checked below.
        ASSERT_EQ(runs.size(), 2u) << nick;
        EXPECT_EQ(PlainText({runs[0]}), nick);
        EXPECT_EQ(runs[0].style.color, *Color::FromHex("#00ff00")) << nick;
        EXPECT_EQ(runs[0].style.size, 20.0f) << nick;
        EXPECT_FALSE(runs[0].style.italic) << nick;
        EXPECT_EQ(PlainText({runs[1]}), "!");
        EXPECT_EQ(runs[1].style.color, Color::White());
    }
    // Line breaks and control characters would add lines: they become spaces.
    EXPECT_EQ(EscapeRichText("two\nlines\t!"), "two lines !");
    EXPECT_EQ(EscapeRichText("plain name"), "plain name");
}

TEST(RichTextTest, MalformedUtf8BecomesReplacementCharacters) {
    // The literal is split so that the b is not read as a further hex digit of \xff. That byte
    // cannot occur in UTF-8, and \xc3 opens a two-byte sequence that the end cuts off; each gives
    // one replacement character.
    const std::u32string cps = DecodeUtf8(
        "a\xff"
        "b\xc3");
    EXPECT_EQ(cps, (std::u32string{U'a', 0xFFFD, U'b', 0xFFFD}));
    // Both bytes are replaced separately; the pair is not decoded to a slash.
    EXPECT_EQ(DecodeUtf8("\xc0\xaf"), (std::u32string{0xFFFD, 0xFFFD}));  // overlong '/'
    // Covers characters of two bytes (ë, °) and of three (…).
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("Zoë ° …")), "Zoë ° …");
}

}  // namespace
}  // namespace engine
