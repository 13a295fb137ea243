#pragma once

#include <vector>

#include "tools/flags/FlagPainter.h"

namespace tools::flags {

// The flags the high-score boards show beside a player's name, simplified to
// what reads at board size (coats of arms and fine emblems left out), and the
// neutral fallback ("unknown") for every other country.
std::vector<FlagDesign> AllFlagDesigns();

}  // namespace tools::flags
