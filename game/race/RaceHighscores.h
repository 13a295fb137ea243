#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Subscription.h"
#include "game/ghosts/GhostLookLimits.h"
#include "game/race/leaderboards/HighscoreSaver.h"
#include "game/race/leaderboards/OnlineBoards.h"
#include "game/race/leaderboards/OnlineGhosts.h"

namespace controller {
class AirConClient;
}

namespace engine {
class Component;
}  // namespace engine

namespace game {

class AirPlayer;
class MapDataConfig;

// A race's part in the online high scores: the players' runs are recorded and the
// finished ones stored with their ghosts; the track's online ghosts are asked for
// while it loads and the answers taken while it loads or its intro plays; the
// boards are asked for at the end once every store was confirmed. The mode says
// when (its states) and owns the threads and the spawning.
class RaceHighscores {
  public:
    using ThreadStarter = HighscoreSaver::ThreadStarter;

    RaceHighscores(controller::AirConClient& airCon, ThreadStarter startThread);
    ~RaceHighscores();

    // Whether the service's answers are for ghosts now (LOAD, INTRO).
    std::function<bool()> acceptsGhosts;
    // An online ghost that won a starting place (the mode spawns it).
    std::function<void(OnlineGhost ghost)> onGhostAccepted;
    // An answer that is not for ghosts (the mode builds its boards from it in END).
    std::function<void(const nlohmann::json& highscores)> onOtherAnswer;
    // Looks read from online recordings are kept within the catalogue.
    void SetLookLimits(GhostLookLimits limits) { _limits = std::move(limits); }

    // A spawned rider records from its starting place, numbering tricks and poses by the
    // catalogue of its track (TrackGuide).
    static void PrepareRecording(engine::Component& rider, int startPlace);
    // The race starts: every rider's recording begins.
    static void StartRecording(const std::vector<engine::Component*>& riders);
    // A finished run: its recording stops; stored when `save`, it is a real account's and it
    // took at most maxRaceTime. True when the store was started (logged either way).
    bool Finished(const AirPlayer& player, engine::Component* rider, float time, bool save, float maxRaceTime,
                  const MapDataConfig& map);

    // LOAD: the online ghosts of the track for these uids; accepted ghosts take their
    // places and screen slots from `slots`, which must outlive the answers (the mode's).
    // The ghosts are chosen with their own random numbers, from `seed`.
    void RequestGhosts(const MapDataConfig& map, const std::vector<std::string>& uids, int count,
                       GhostSlots& slots, uint64_t seed);
    // High-score stores sent and not yet confirmed.
    int PendingResponses() const { return _saver.PendingResponses(); }

    // END: the boards, asked for once no store is pending (now or when the last one is confirmed).
    void RequestBoards(const MapDataConfig& map, const std::vector<std::string>& uids,
                       OnlineBoards::Enabled enabled);

  private:
    void OnHighScores(const nlohmann::json& highscores);
    void OnStored(const nlohmann::json& entry);
    void SendBoardRequestIfReady();

    controller::AirConClient& _airCon;
    HighscoreSaver _saver;
    GhostSlots* _slots = nullptr;
    GhostLookLimits _limits;
    engine::Random _random;
    std::function<void()> _pendingBoardRequest;
    std::vector<engine::Subscription> _subs;
};

}  // namespace game
