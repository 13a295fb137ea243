/*
 * Builds the key of a track's score list, with the map form passing its name and version on so
 * that both forms give the same key.
 */
#include "game/race/leaderboards/HighscoreTrack.h"

#include "game/content/SelectableMapsConfig.h"
#include "game/ghosts/GhostData.h"

namespace game {

HighscoreTrack HighscoreTrack::Of(const std::string& mapName, int mapVersion) {
    HighscoreTrack track;
    track.levelName = mapName;
    // The joined text is the list's version; the plain number is kept beside it for the ghost
    // header.
    track.levelVersion = std::to_string(mapVersion) + "-" + std::to_string(GhostData::c_version);
    track.mapName = mapName;
    track.mapVersion = mapVersion;
    return track;
}

HighscoreTrack HighscoreTrack::Of(const MapDataConfig& map) {
    return Of(map.mapName, map.version);
}

}  // namespace game
