#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {

// How one race ended, for the run report and the result screens.
struct RaceResults {
    struct Entry {
        std::string nickname;
        std::string uuid;  // the player's account (empty for a ghost)
        int placement = 0;
        float time = 0.0f;  // the race result: the total up to the last completed lap
        int laps = 0;
        bool ghost = false;
    };

    std::string mode;
    std::string track;  // the track's mapName
    int laps = 0;
    std::vector<Entry> results;         // in finishing order
    std::vector<std::string> records;   // nicknames of the players who set a new track record
    std::vector<std::string> unlocked;  // unlock keys of the tracks won

    // {"mode", "track", "laps", "results": [{"nickname", "uuid", "placement", "time", "laps", "ghost"}],
    //  "records", "unlocked"}
    nlohmann::json ToJson() const;
};

}  // namespace game
