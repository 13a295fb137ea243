#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/ghosts/GhostData.h"

namespace online::testing {

// Runs to upload: a shipped backup run of a track (data/Replays, a real bot ride)
// as it comes, or changed in one way to make a crafted one.
class Runs {
  public:
    static game::GhostData Backup(const std::string& file) {
        std::ifstream in(std::filesystem::path(SPLITSLOPE_SOURCE_DIR) / "data/Replays" / file,
                         std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        game::GhostData ghost(1.0f);
        ghost.OverrideFromBytes(bytes, true);
        return ghost;
    }
    static game::GhostData Pinewood() { return Backup("PinewoodRun-1-6-1.replay"); }

    // The same run ridden in `seconds` (header, samples and so the score agree).
    static game::GhostData Retimed(game::GhostData ghost, double seconds) {
        const size_t samples = static_cast<size_t>(seconds / ghost.SnapshotRate()) + 1;
        ghost.recordedData.resize(samples, ghost.recordedData.back());
        ghost.RecordingMetadata().duration = static_cast<float>(seconds);
        return ghost;
    }

    static double ScoreOf(const game::GhostData& ghost) {
        return 3600.0 - ghost.RecordingMetadata().duration;
    }

    // The body of POST /v1/scores for the run.
    static nlohmann::json Submission(const std::string& uid, const game::GhostData& ghost) {
        return Submission(uid, ghost, ScoreOf(ghost));
    }
    static nlohmann::json Submission(const std::string& uid, const game::GhostData& ghost, double score) {
        return {{"level_name", ghost.RecordingMetadata().mapName},
                {"level_version", std::to_string(ghost.RecordingMetadata().mapVersion) + "-6"},
                {"uid", uid},
                {"score", score},
                {"score_string", std::to_string(3600.0 - score) + " seconds"},
                {"data", {{"ghostData", ghost.GetText(true)}}}};
    }
};

}  // namespace online::testing
