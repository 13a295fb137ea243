#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/assets/DataFolder.h"

namespace online {

// The time window a run of one level may have. Runs outside it are refused.
struct LevelRule {
    std::string levelName;
    std::string levelVersion;  // "{track version}-6"
    double minSeconds = 0;
    double maxSeconds = 3600;
};

// The levels the service keeps boards for, each with its plausible race times.
//
// They come from the server's configuration ("levels"), or are derived from the
// game's data folder: every track of Content/Maps.json, level version
// "{version}-6"; the slowest run the game itself stores is its racing modes'
// maxRaceTimeForValidation (Configs/GameModes.json → each mode's config); the
// fastest is half the fastest of the track's four backup runs (Replays/): those are
// the bots riding the race's laps, so a time under half of theirs is not a ride
// of the track. Re-deriving after a track, the tuning or the bots change follows
// the backup runs, which are re-recorded then too.
class LevelRules {
  public:
    static constexpr double c_fastestShareOfBackupRun = 0.5;

    // From a "levels" array: [{"level_name", "level_version", "min_seconds",
    // "max_seconds"}, ...]; none with a reason for a malformed one.
    static std::optional<LevelRules> FromJson(const nlohmann::json& levels, std::string& error);
    // Derived from the game's data folder (see above); tracks without backup runs
    // are left out with a warning in `warnings`.
    static std::optional<LevelRules> FromGameData(const engine::DataFolder& data, std::string& error,
                                                  std::string& warnings);

    const LevelRule* Find(const std::string& levelName, const std::string& levelVersion) const;
    size_t Size() const { return _rules.size(); }
    nlohmann::json ToJson() const;

  private:
    void Add(LevelRule rule);

    std::map<std::pair<std::string, std::string>, LevelRule> _rules;
};

}  // namespace online
