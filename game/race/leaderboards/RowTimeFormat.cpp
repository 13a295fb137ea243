/*
 * Passes the seconds unchanged to FormatRaceTime, which does the formatting.
 */
#include "game/race/leaderboards/RowTimeFormat.h"

#include "game/services/TimeText.h"

namespace game {

std::string FormatRowTime(double seconds) {
    return FormatRaceTime(seconds);
}

}  // namespace game
