#pragma once

#include <string>
#include <vector>

namespace controller {

// One high-score request of the game.
struct HighScoreQuery {
    std::string levelName;
    std::string levelVersion;
    std::vector<std::string> uids;   // the asking players' accounts
    std::vector<std::string> ranks;  // "world", "country", "friends"
    int total = 0;                   // entries per rank type to fill up to
    int top = 0;                     // best entries per rank type always included
};

}  // namespace controller
