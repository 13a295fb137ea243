#pragma once

#include <string>

namespace game {

// A race time as result boards show it: "{0}:{1}", minutes without leading zeros
// and seconds with two decimals ("00.00"): 83.456 s is "1:23.46", 9.5 s "0:09.50".
std::string FormatRowTime(double seconds);

}  // namespace game
