#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetResult.h"
#include "game/race/track/TrackDescription.h"

namespace engine {
class DataFolder;
}  // namespace engine

namespace game {

class MapDataConfig;
class SelectableMapsConfig;

// Making the backup ghost files of the tracks: four runs per track (one per starting
// place, see BackupGhostRun) written in compressed byte form under the names the
// game reads them by. Re-recorded whenever a track, the map list or the run plan
// changes ("splitslope ghost record-backups").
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

    // Records the four backup ghosts of a map riding `laps` laps and writes them under
    // `root` (the data folder's root for the shipped files); answers the paths
    // written. The riders are named after the catalogue's characters.
    static engine::AssetResult<std::vector<std::filesystem::path>> Write(const engine::DataFolder& data,
                                                                         const MapDataConfig& map, int laps,
                                                                         const std::filesystem::path& root);
};

}  // namespace game
