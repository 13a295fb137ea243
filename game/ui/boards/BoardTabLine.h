#pragma once

#include <string>
#include <vector>

namespace game {

// The tab line over the result boards: every table's name followed by three
// spaces, the current one in yellow.
std::string BoardTabLine(const std::vector<std::string>& names, size_t current);

// A row's name as the board shows it: player text escaped, a ghost's leading
// italic marker kept.
std::string BoardRowName(const std::string& rowName);

}  // namespace game
