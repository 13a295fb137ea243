/*
 * Judges one posted run and gives the first problem found, or none when it may be stored. The
 * tests go from the level lookup over the score to the payload, so a ghost is decoded only after
 * the cheap tests pass. Later tests rely on earlier ones: the ghost's header is compared with the
 * level, its samples with its own duration, and that duration with the score. Checks on several
 * threads wait for each other only while decoding.
 */
#include "online/server/validation/RunCheck.h"

#include <cmath>
#include <mutex>

#include "engine/core/Log.h"
#include "game/ghosts/GhostData.h"

namespace online {
namespace {

RunProblem Implausible(std::string message) {
    return {"implausible_score", std::move(message)};
}

RunProblem InvalidGhost(std::string message) {
    return {"invalid_ghost", std::move(message)};
}

std::string Seconds(double value) {
    char text[32];
    // A huge value, as from a score of -1e300, would need hundreds of digits; snprintf cuts it to
    // the 31 characters that fit.
    std::snprintf(text, sizeof(text), "%.2f", value);
    return text;
}

// Keeps small values readable in messages: 0.001 stays 0.001, where Seconds would print 0.00.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

// Decodes the text with the game's reader. The reader reports why it failed on the
// game's log; decoding one ghost at a time lets that line be caught for the answer
// (no other code of the server writes to the game's log).
bool Decode(const std::string& text, game::GhostData& ghost, std::string& reason) {
    static std::mutex decoding;
    // Taken before the capture is made, so the capture is also destroyed before the lock is
    // released and two captures never overlap.
    std::lock_guard lock(decoding);
    engine::LogCapture capture;
    const bool decoded = ghost.OverrideFromText(text, true);
    if (!decoded) {
        // The last captured line is taken as the reason, with a general sentence for a reader that
        // logged nothing.
        reason = capture.Entries().empty() ? "not a recording of the current ghost format"
                                           : capture.Entries().back().text;
    }
    return decoded;
}

// "1-6" → 1 when the format part is the current ghost format.
std::optional<int> TrackVersionOf(const std::string& levelVersion) {
    const size_t dash = levelVersion.find('-');
    if (dash == std::string::npos ||
        levelVersion.substr(dash + 1) != std::to_string(game::GhostData::c_version)) {
        return std::nullopt;
    }
    try {
        // A text with no number before the dash, such as \"-6\", makes stoi throw, as does one too
        // large for an int; both end as no version.
        return std::stoi(levelVersion.substr(0, dash));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<RunProblem> RunCheck::Check(const std::string& levelName, const std::string& levelVersion,
                                          double score, const nlohmann::json& data) const {
    const LevelRule* level = _levels.Find(levelName, levelVersion);
    const std::optional<int> trackVersion = TrackVersionOf(levelVersion);
    if (level == nullptr || !trackVersion) {
        return RunProblem{"unknown_level", "no board for level " + levelName + " version " + levelVersion};
    }
    // Must come before the window test: comparisons with NaN are false, so a NaN score would pass
    // both bounds.
    if (!std::isfinite(score)) {
        return Implausible("the score is not a finite number");
    }
    // A score of 3510 stands for a race of 90 s.
    const double raceSeconds = 3600.0 - score;
    if (raceSeconds < level->minSeconds || raceSeconds > level->maxSeconds) {
        return Implausible("a race time of " + Seconds(raceSeconds) + " s is outside " +
                           Seconds(level->minSeconds) + " to " + Seconds(level->maxSeconds) + " s for " +
                           levelName);
    }
    if (!data.is_object() || data.size() != 1 || !data.contains("ghostData") ||
        !data["ghostData"].is_string()) {
        return InvalidGhost("data must be {\"ghostData\": <ghost text>}");
    }
    game::GhostData ghost(1.0f);
    std::string reason;
    if (!Decode(data["ghostData"].get_ref<const std::string&>(), ghost, reason)) {
        return InvalidGhost("the ghost cannot be read: " + reason);
    }
    const game::GhostData::Metadata& header = ghost.RecordingMetadata();
    const double interval = ghost.SnapshotRate();
    const double samples = static_cast<double>(ghost.recordedData.size());
    const double duration = header.duration;
    if (ghost.recordedData.size() <= 3) {
        return InvalidGhost("the ghost has 3 samples or fewer");
    }
    if (header.mapName != levelName || header.mapVersion != *trackVersion) {
        return InvalidGhost("the ghost rode " + header.mapName + " version " +
                            std::to_string(header.mapVersion));
    }
    if (header.spawnPointIdx > c_maxStartPlace) {
        return InvalidGhost("the ghost starts from place " + std::to_string(header.spawnPointIdx));
    }
    // Bounding the interval first also bounds the next test, whose tolerance grows with it.
    if (interval < c_minSampleInterval || interval > c_maxSampleInterval) {
        return InvalidGhost("a sample interval of " + Number(interval) + " s is not the game's");
    }
    // At 0.1 s per sample the tolerance is 0.45 s, so a 90 s ghost may have 896 to 904 samples.
    if (std::abs(samples * interval - duration) > 2 * interval + c_coverageSlackSeconds) {
        return InvalidGhost("the ghost's samples cover " + Seconds(samples * interval) + " s, not its " +
                            Seconds(duration) + " s");
    }
    // Ties the score to the recording: with a score of 3510, a ghost of 90.005 s passes and one of
    // 90.02 s is refused.
    if (std::abs(raceSeconds - duration) > c_scoreSlackSeconds) {
        return InvalidGhost("the score says " + Seconds(raceSeconds) + " s but the ghost rode " +
                            Seconds(duration) + " s");
    }
    return std::nullopt;
}

}  // namespace online
