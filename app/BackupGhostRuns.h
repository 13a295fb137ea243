#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {
class DataFolder;
}

namespace game {
class MapDataConfig;
class SelectableMapsConfig;
}  // namespace game

namespace app {

// Records a track's backup ghosts from bot runs: this executable races four bots
// on the track headless (one a starting place, the same way for a seed) in a fresh
// state folder whose bot accounts have every track open, and the runs that race
// stored as high scores with their ghosts become the track's four backup files
// under `root`. False, with the reason on stderr, when the race fails or a
// starting place has no finished run.
class BackupGhostRuns {
  public:
    static bool Record(const engine::DataFolder& data, const game::SelectableMapsConfig& maps,
                       const game::MapDataConfig& map, const std::filesystem::path& root, uint64_t seed);

  private:
    // The bots' accounts in the state folder, each with the records that open every track.
    static bool OpenEveryTrack(const std::filesystem::path& state, const game::SelectableMapsConfig& maps);
    // Runs the headless race; its output goes to `log`. The exit status, -1 when it
    // could not start or did not exit.
    static int RaceBots(const engine::DataFolder& data, const std::string& trackId,
                        const std::filesystem::path& state, const std::filesystem::path& log, uint64_t seed);
};

}  // namespace app
