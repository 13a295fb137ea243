#pragma once

#include <string>

#include "game/services/TimeText.h"

namespace game {

// Race times (FormatRaceTime): the running lap timer pads the minutes to two
// digits (75.456 s is "01:15.46"); the finish panel writes them as the boards do
// ("1:23.46", "0:09.50").
inline std::string FormatLapTime(double seconds) {
    return FormatRaceTime(seconds, true);
}
inline std::string FormatBoardTime(double seconds) {
    return FormatRaceTime(seconds);
}

// A float in its shortest round-trip form ("48", "37.5"), as size tags want it.
std::string ShortestFloat(float value);

// The placement text: the translation of "game_1st".."game_4th" (any other rank
// uses the "4th" text) with the rank's numeral written at numeralSize and every
// other character at the text's own size: "<size=96>1</size>st". Ranks the text
// has no numeral of (5, 0) show with that numeral in place ("<size=96>5</size>th").
std::string FormatPlacement(int rank, float numeralSize);

}  // namespace game
