#include "game/ui/hud/HudFormats.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "game/services/LocalizedText.h"
#include "game/services/TextFormat.h"

namespace game {

std::string FormatRaceTime(double seconds, bool padMinutes) {
    if (!std::isfinite(seconds) || seconds < 0.0) {
        seconds = 0.0;
    }
    const long long minutes = static_cast<long long>(std::trunc(seconds)) / 60;
    // Rounding to two decimals may print 60.00 for 59.996 s; the clock stays in its minute.
    const double rest = std::min(std::fmod(seconds, 60.0), 59.99);
    char text[48];
    std::snprintf(text, sizeof(text), padMinutes ? "%02lld:%05.2f" : "%lld:%05.2f", minutes, rest);
    return text;
}

std::string ShortestFloat(float value) {
    char text[32];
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
    const Row& row = rows[rank >= 1 && rank <= 3 ? rank - 1 : 3];
    const std::string text = LocalizedText::LocalizeString(row.key, row.fallback);
    const std::string numeral =
        FormatText("<size={0}>{1}</size>", {ShortestFloat(numeralSize), std::to_string(rank)});
    std::string out;
    for (const char c : text) {
        if (c == row.numeral) {
            out += numeral;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace game
