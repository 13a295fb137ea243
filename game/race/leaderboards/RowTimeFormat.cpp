#include "game/race/leaderboards/RowTimeFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

std::string FormatRowTime(double seconds) {
    constexpr double c_longest = 1e9;  // far beyond any race; keeps the minutes in range
    if (!std::isfinite(seconds) || seconds < 0.0) {
        seconds = 0.0;
    }
    seconds = std::min(seconds, c_longest);
    const long long minutes = static_cast<long long>(std::trunc(seconds)) / 60;
    double rest = std::fmod(seconds, 60.0);
    // Rounding to two decimals may reach 60.00 (59.999 s); it stays in its minute, as the clock would show
    // it.
    rest = std::min(rest, 59.99);
    char text[48];
    std::snprintf(text, sizeof(text), "%lld:%05.2f", minutes, rest);
    return text;
}

}  // namespace game
