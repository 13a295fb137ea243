#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/race/leaderboards/HighscoreTrack.h"

namespace controller {
class AirConClient;
}  // namespace controller

namespace game {

class GhostData;
struct GhostLookLimits;

// The starting places and screen slots a race still has for ghosts.
struct GhostSlots {
    std::vector<int> availablePlayerSlots;         // starting places not taken by a player
    std::vector<int> availablePlayerIdsForGhosts;  // screen slots left for ghosts
    int highscoreGhostsAvailable = 0;              // online ghosts that may still join
};

// An online ghost that won a starting place: the mode spawns it there.
struct OnlineGhost {
    std::shared_ptr<GhostData> recording;
    std::string nickname;
    double duration = 0.0;
    int startPlace = 0;
    int playerId = 0;

    // "Ghost spawned for :{0}, duration:{1}", for the mode once the ghost stands there.
    std::string SpawnedLogLine() const;
    // "Ghost updated from :{0}, duration:{1}": the ghost races in place of another recording.
    std::string UpdatedLogLine() const;
};

// The online high-score ghosts of a race: asking for them before the race, picking
// the best-fitting ones and giving them starting places.
class OnlineGhosts {
  public:
    static constexpr int c_defaultDownloadCount = 8;
    static constexpr double c_lowerScoreFactor = 0.75;
    static constexpr double c_upperScoreFactor = 1.5;

    // One request for `total` high scores of the track for the players' uids
    // (those that have one), ranked "world", "country" and "friends".
    static void Request(controller::AirConClient& airCon, const HighscoreTrack& track,
                        const std::vector<std::string>& uids, int total = c_defaultDownloadCount);

    // The entries best fitting as ghosts, at most one per free screen slot.
    static nlohmann::json SelectBest(const nlohmann::json& highscores, const GhostSlots& slots,
                                     uint64_t tieBreakSeed);

    // One entry read ("Incoming ghost data"): its score, nickname and recording, whose
    // whole seconds must match the score's; none (warned about) otherwise. The ghost
    // keeps its recorded starting place; it takes no slot.
    static std::optional<OnlineGhost> ReadEntry(const nlohmann::json& score, engine::Random& random,
                                                const GhostLookLimits* limits = nullptr);

    // One chosen entry: a ghost that takes a starting place, or none (the reason is
    // logged). A readable ghost uses up one online ghost even when its recorded
    // starting place is taken.
    static std::optional<OnlineGhost> CreateGhostFromHighscore(const nlohmann::json& score, GhostSlots& slots,
                                                               engine::Random& random,
                                                               const GhostLookLimits* limits = nullptr);

    // An answer that arrived in LOAD or INTRO: the best entries in order, each
    // through CreateGhostFromHighscore; the ghosts that won a place.
    static std::vector<OnlineGhost> Accept(const nlohmann::json& highscores, GhostSlots& slots,
                                           engine::Random& random, const GhostLookLimits* limits = nullptr);

  private:
    static std::optional<OnlineGhost> ReadEntryFields(const nlohmann::json& score, engine::Random& random,
                                                      const GhostLookLimits* limits);
};

}  // namespace game
