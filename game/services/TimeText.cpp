/*
 * Formats a race time by rounding once to whole hundredths and splitting that integer, so a carry
 * reaches the minutes.
 */
#include "game/services/TimeText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

std::string FormatRaceTime(double seconds, bool padMinutes) {
    constexpr double c_longest = 1e9;  // far beyond any race; keeps the hundredths in range
    const double t = std::isfinite(seconds) && seconds > 0.0 ? std::min(seconds, c_longest) : 0.0;
    // 75.456 s gives 7546 hundredths: 1 minute, rest 1546, hence 15 and 46.
    const long long hundredths = std::llround(t * 100.0);
    const long long minutes = hundredths / 6000;
    const long long rest = hundredths % 6000;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, padMinutes ? "%02lld:%02lld.%02lld" : "%lld:%02lld.%02lld", minutes,
                  rest / 100, rest % 100);
    return buffer;
}

}  // namespace game
