#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game {

// How one race ended, for the run report and the result screens.
struct RaceResults {
    // A lesson of a tutorial track a player reached: its path id ("Lesson 2") and its
    // text key.
    struct Lesson {
        std::string path;
        std::string key;
    };

    struct Entry {
        std::string nickname;
        std::string uuid;   // the player's account (empty for a ghost)
        int placement = 0;  // in the whole race, players and ghosts
        float time = 0.0f;  // the race result: the total up to the last completed lap
        int laps = 0;
        bool ghost = false;
        // On a track with lessons: those the player reached, in order.
        std::optional<std::vector<Lesson>> lessons;
    };

    // A ghost that raced along.
    struct Ghost {
        std::string nickname;  // the recorded rider's name
        std::string source;    // "online" (a high score) or "backup" (shipped with the game)
        int startPlace = 0;
        float duration = 0.0f;  // the recorded race time
        int placement = 0;      // in the whole race, players and ghosts
    };

    std::string mode;
    std::string track;  // the track's mapName
    int laps = 0;
    std::vector<Entry> results;         // the players, in finishing order
    std::vector<Ghost> ghosts;          // in finishing order
    std::vector<std::string> records;   // nicknames of the players who set a new track record
    std::vector<std::string> unlocked;  // unlock keys of the tracks won

    // {"mode", "track", "laps", "results": [{"nickname", "uuid", "placement", "time", "laps", "ghost",
    //  "lessons" (with lessons only): [{"path", "lesson"}]}],
    //  "ghosts": [{"nickname", "source", "start_place", "duration", "placement"}], "records", "unlocked"}
    nlohmann::json ToJson() const;
};

}  // namespace game
