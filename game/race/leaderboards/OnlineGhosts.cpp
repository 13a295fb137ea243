/*
 * Asks for a track's high scores and turns the answer into ghosts that each hold a starting place
 * and a player id. Accept has SelectBest narrow the answer, then passes each chosen entry to
 * CreateGhostFromHighscore, which checks the remaining count before ReadGhost reads the entry and
 * claims its place. The caller's GhostSlots shrinks along the way, so earlier entries get first
 * pick. ReadEntry also works alone, as it touches no slots.
 */
#include "game/race/leaderboards/OnlineGhosts.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "controller/client/AirConClient.h"
#include "controller/client/HighScoreTables.h"
#include "engine/core/Log.h"
#include "game/ghosts/GhostData.h"
#include "game/race/leaderboards/HighscoreEntry.h"
#include "game/race/leaderboards/HighscoreScore.h"
#include "game/services/TextFormat.h"

namespace game {
namespace {

std::optional<OnlineGhost> ReadGhost(const nlohmann::json& score, GhostSlots& slots, engine::Random& random,
                                     const GhostLookLimits* limits) {
    std::optional<OnlineGhost> ghost = OnlineGhosts::ReadEntry(score, random, limits);
    if (!ghost) {
        return std::nullopt;
    }
    // Counted before the place is checked. With 2 left and two readable entries both recorded at
    // place 1, the first gets it, the second is turned away, and a third meets a count of 0.
    --slots.highscoreGhostsAvailable;
    const int place = ghost->recording->RecordingMetadata().spawnPointIdx;
    auto free = std::find(slots.availablePlayerSlots.begin(), slots.availablePlayerSlots.end(), place);
    if (free == slots.availablePlayerSlots.end() || slots.availablePlayerIdsForGhosts.empty()) {
        engine::Log::Info("Slot ID not available for ghost ");
        return std::nullopt;
    }
    ghost->startPlace = place;
    ghost->playerId = slots.availablePlayerIdsForGhosts.front();
    // The id goes into the recording's metadata too, so both copies agree.
    ghost->recording->RecordingMetadata().PlayerId = ghost->playerId;
    // Both lists are changed only after place and id are known to exist, so a refused ghost leaves
    // them as they were.
    slots.availablePlayerIdsForGhosts.erase(slots.availablePlayerIdsForGhosts.begin());
    slots.availablePlayerSlots.erase(free);
    return ghost;
}

}  // namespace

std::optional<OnlineGhost> OnlineGhosts::ReadEntry(const nlohmann::json& score, engine::Random& random,
                                                   const GhostLookLimits* limits) {
    // An exception while reading becomes an empty result, so one malformed entry doesn't end the
    // loop in Accept. No slot has been claimed at this point.
    try {
        return ReadEntryFields(score, random, limits);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Exception when reading highscores:") + error.what());
        return std::nullopt;
    }
}

std::optional<OnlineGhost> OnlineGhosts::ReadEntryFields(const nlohmann::json& score, engine::Random& random,
                                                         const GhostLookLimits* limits) {
    engine::Log::Info("Incoming ghost data");
    double encoded = 0.0;
    if (!HighscoreEntry::TryGetFloat(score, "score", encoded)) {
        engine::Log::Warning("Error when reading score!:" + HighscoreEntry::Describe(score));
        return std::nullopt;
    }
    OnlineGhost ghost;
    ghost.duration = HighscoreScore::ScoreToTime(encoded, random);
    if (!HighscoreEntry::TryGetStringFromFirstInArray(score, "nicknames", ghost.nickname)) {
        engine::Log::Warning("Error when reading nickname!:" + HighscoreEntry::Describe(score));
        return std::nullopt;
    }
    if (!HighscoreEntry::TryGetGhostData(score, ghost.recording, limits)) {
        engine::Log::Warning("Error when reading ghost data!:" + HighscoreEntry::Describe(score));
        return std::nullopt;
    }
    const double recorded = ghost.recording->RecordingMetadata().duration;
    // Fractions are cut off, not rounded: 83.46 and 83.91 agree, while 83.99 and 84.01 are refused
    // although they lie closer together.
    if (std::trunc(ghost.duration) != std::trunc(recorded)) {
        engine::Log::Warning("Invalid ghost data duration");
        return std::nullopt;
    }
    ghost.startPlace = ghost.recording->RecordingMetadata().spawnPointIdx;
    return ghost;
}

std::string OnlineGhost::UpdatedLogLine() const {
    return FormatText("Ghost updated from :{0}, duration:{1}",
                      {nickname, HighscoreScore::SecondsText(duration)});
}

std::string OnlineGhost::SpawnedLogLine() const {
    return FormatText("Ghost spawned for :{0}, duration:{1}",
                      {nickname, HighscoreScore::SecondsText(duration)});
}

void OnlineGhosts::Request(controller::AirConClient& airCon, const HighscoreTrack& track,
                           const std::vector<std::string>& uids, int total) {
    std::vector<std::string> asked;
    // Empty uids are dropped. If none remain, the request still goes out with an empty list.
    std::copy_if(uids.begin(), uids.end(), std::back_inserter(asked),
                 [](const std::string& u) { return !u.empty(); });
    airCon.RequestHighScores(track.levelName, track.levelVersion, asked, {"world", "country", "friends"},
                             total, 0);
    engine::Log::Info("Ghosts requested");
}

nlohmann::json OnlineGhosts::SelectBest(const nlohmann::json& highscores, const GhostSlots& slots,
                                        uint64_t tieBreakSeed) {
    // The limit is the number of free player ids, not highscoreGhostsAvailable. With 3 ids and 1
    // ghost left, up to 3 entries may come back, and CreateGhostFromHighscore refuses those after
    // the first readable one.
    return controller::HighScoreTables::SelectBestGhosts(
        highscores, static_cast<int>(slots.availablePlayerIdsForGhosts.size()), c_lowerScoreFactor,
        c_upperScoreFactor, tieBreakSeed);
}

std::optional<OnlineGhost> OnlineGhosts::CreateGhostFromHighscore(const nlohmann::json& score,
                                                                  GhostSlots& slots, engine::Random& random,
                                                                  const GhostLookLimits* limits) {
    if (slots.highscoreGhostsAvailable <= 0) {
        engine::Log::Info("Ghost party full");
        return std::nullopt;
    }
    return ReadGhost(score, slots, random, limits);
}

std::vector<OnlineGhost> OnlineGhosts::Accept(const nlohmann::json& highscores, GhostSlots& slots,
                                              engine::Random& random, const GhostLookLimits* limits) {
    std::vector<OnlineGhost> ghosts;
    // The tie-break seed is drawn once, before any entry is read with the same generator, so
    // moving this draw would change repeatable results.
    for (const nlohmann::json& entry : SelectBest(highscores, slots, random.Bits())) {
        if (std::optional<OnlineGhost> ghost = CreateGhostFromHighscore(entry, slots, random, limits)) {
            ghosts.push_back(std::move(*ghost));
        }
    }
    return ghosts;
}

}  // namespace game
