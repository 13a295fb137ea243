#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Subscription.h"

namespace engine {
class RunReport;
}

namespace game {

class GameManager;
class AirPlayer;
class GameMode;
class RankingSetupContainer;

// Writes the game flow into the run report: "states" (every game state entered,
// in order, by name) and "players" (the joined players with their selection and
// progress) and "races" (how each race ended, in the order they were run, with
// the ghosts that raced along and the result boards that followed) and "cups" (each
// tournament: the standing after every stage, the winner and the prizes).
class RunReportRecorder {
  public:
    // Both must outlive the recorder.
    RunReportRecorder(GameManager& manager, engine::RunReport& report);

    // Rewrites "players" from the registry now.
    void RefreshPlayers();
    static nlohmann::json PlayerJson(const AirPlayer& player);
    // {"name", "title", "rows": [{"rank", "name", "time", "ghost"}]}
    static nlohmann::json BoardJson(const RankingSetupContainer& board);

  private:
    GameManager& _manager;
    engine::RunReport& _report;
    void WatchMode(GameMode& mode);

    nlohmann::json _states = nlohmann::json::array();
    nlohmann::json _races = nlohmann::json::array();
    nlohmann::json _cups = nlohmann::json::array();
    std::vector<engine::Subscription> _subs;
    engine::Subscription _raceResultsSub;  // the running mode's
    engine::Subscription _boardSub;
    engine::Subscription _stageSub;
    int _framesSinceRefresh = 0;
};

}  // namespace game
