/*
 * Turns numbers into HUD text: floats for size tags, and placements as a translated ordinal with
 * an enlarged numeral.
 */
#include "game/ui/hud/HudFormats.h"

#include <charconv>

#include "game/services/LocalizedText.h"
#include "game/services/TextFormat.h"

namespace game {

std::string ShortestFloat(float value) {
    char text[32];
    // to_chars writes no terminating zero, so the string ends at result.ptr.
    const auto result = std::to_chars(text, text + sizeof(text), value);
    return std::string(text, result.ptr);
}

std::string FormatPlacement(int rank, float numeralSize) {
    struct Row {
        const char* key;
        const char* fallback;
        char numeral;
    };
    static constexpr Row rows[] = {{"game_1st", "1st", '1'},
                                   {"game_2nd", "2nd", '2'},
                                   {"game_3rd", "3rd", '3'},
                                   {"game_4th", "4th", '4'}};
    // Rank 2 takes row 1; ranks 0 and 5 both take row 3.
    const Row& row = rows[rank >= 1 && rank <= 3 ? rank - 1 : 3];
    const std::string text = LocalizedText::LocalizeString(row.key, row.fallback);
    const std::string numeral =
        FormatText("<size={0}>{1}</size>", {ShortestFloat(numeralSize), std::to_string(rank)});
    std::string out;
    for (const char c : text) {
        // A translation without the row's digit comes out unchanged, without the rank.
        if (c == row.numeral) {
            out += numeral;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace game
