#pragma once

#include <string>

namespace game {

class MapDataConfig;

// The list a track's high scores are kept in: the track's name and "{0}-{1}" of
// the track's version and the ghost format version, so a new track layout or a
// new ghost format starts a new list.
struct HighscoreTrack {
    std::string levelName;
    std::string levelVersion;
    std::string mapName;
    int mapVersion = 0;

    static HighscoreTrack Of(const std::string& mapName, int mapVersion);
    static HighscoreTrack Of(const MapDataConfig& map);
};

}  // namespace game
