#pragma once

#include <string>

namespace game {

// A race time as "{0}:{1}": whole minutes, then seconds with two decimals
// ("00.00"). The running lap timer pads minutes to two digits ("01:15.46"),
// boards and cards do not ("1:15.46"). Times are rounded to hundredths first,
// so 59.999 s reads 1:00.00, never 0:60.00 or 0:59.99. Negative or non-finite
// times read as zero. Every race time the game shows is written by this.
std::string FormatRaceTime(double seconds, bool padMinutes = false);

}  // namespace game
