#pragma once

#include <string>

#include "game/race/leaderboards/RowTimeFormat.h"

namespace game {

// A race time as "{0}:{1}": whole minutes, then the seconds within the minute with
// two decimals ("00.00"). The running lap timer pads the minutes to two digits
// (75.456 s is "01:15.46"); boards and cards do not ("1:23.46", "0:09.50", the
// board rows' own format).
std::string FormatLapTime(double seconds);
inline std::string FormatBoardTime(double seconds) {
    return FormatRowTime(seconds);
}

// A float in its shortest round-trip form ("48", "37.5"), as size tags want it.
std::string ShortestFloat(float value);

// The placement text: the translation of "game_1st".."game_4th" (any other rank
// uses the "4th" text) with the rank's numeral written at numeralSize and every
// other character at the text's own size: "<size=96>1</size>st". Ranks the text
// has no numeral of (5, 0) show with that numeral in place ("<size=96>5</size>th").
std::string FormatPlacement(int rank, float numeralSize);

}  // namespace game
