#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "online/server/validation/LevelRules.h"

namespace online {

// Why a run is refused: a code for the console and a sentence for people.
struct RunProblem {
    std::string code;  // "unknown_level", "implausible_score", "invalid_ghost"
    std::string message;
};

// Checks a run before it is stored, because consoles can lie. The payload must be
// {"ghostData": text} whose text the game's own bounded ghost reader decodes
// (size caps, finite numbers) into a recording of this level and track version,
// of more than 3 samples taken at a plausible interval, whose samples cover its
// duration (samples × interval), whose duration is the race time the score
// says (3600 − score), and that time must lie in the level's window.
class RunCheck {
  public:
    static constexpr double c_minSampleInterval = 0.01;  // the game samples every 0.1 s
    static constexpr double c_maxSampleInterval = 1.0;
    // samples × interval may differ from the duration by this plus two intervals:
    // the first step samples at once and the last sample lands up to an interval
    // past the finish.
    static constexpr double c_coverageSlackSeconds = 0.25;
    // The score is 3600 − the duration, both from the same float.
    static constexpr double c_scoreSlackSeconds = 0.01;
    static constexpr int c_maxStartPlace = 3;

    explicit RunCheck(const LevelRules& levels) : _levels(levels) {}

    std::optional<RunProblem> Check(const std::string& levelName, const std::string& levelVersion,
                                    double score, const nlohmann::json& data) const;

  private:
    const LevelRules& _levels;
};

}  // namespace online
