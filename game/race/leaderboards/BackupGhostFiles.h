#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetResult.h"
#include "game/race/leaderboards/BackupGhosts.h"
#include "game/race/track/TrackDescription.h"

namespace engine {
class DataFolder;
}  // namespace engine

namespace game {

class MapDataConfig;

// The backup ghost files of the tracks: four recorded runs per track, one per
// starting place, in compressed byte form under the names the game reads them by.
// They come from bot races ("splitslope ghost record-backups"): the runs the race
// stored as high scores with their ghosts become the files.
class BackupGhostFiles {
  public:
    // The track id of a map ("pinewood_run" for the scene "Tracks/pinewood_run"); empty
    // when its scene is no track description.
    static std::string TrackId(const MapDataConfig& map);

    // The track a map's backup ghosts ride: its own description, or the test track
    // while the map has none of its own.
    static engine::AssetResult<TrackDescription> TrackOf(const engine::DataFolder& data,
                                                         const MapDataConfig& map);

    // The laps of a single race on the track at `mapIndex` of the track list (one on
    // the beginners' track), from the mode's settings file.
    static engine::AssetResult<int> RaceLaps(const engine::DataFolder& data, int mapIndex);

    // The runs of stored high-score payloads ({"ghostData": text}) by the starting
    // place they were recorded from, the fastest where two share a place; payloads
    // that do not hold a usable recording of the map are skipped.
    static BackupGhosts::Recordings FromStoredRuns(const std::vector<std::string>& payloadsJson,
                                                   const MapDataConfig& map);

    // Writes the recordings under `root` (the data folder's root for the shipped
    // files); answers the paths written. Every place must have its recording.
    static engine::AssetResult<std::vector<std::filesystem::path>> Write(
        const BackupGhosts::Recordings& recordings, const MapDataConfig& map,
        const std::filesystem::path& root);
};

}  // namespace game
