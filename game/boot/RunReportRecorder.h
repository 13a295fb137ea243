#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"

namespace engine {
class RunReport;
}

namespace game {

class GameManager;
class AirPlayer;
class GameMode;
class PoolsManager;
class RankingSetupContainer;
struct PodiumStand;

// Writes the game flow into the run report: "states" (every game state entered,
// in order, by name) and "players" (the joined players with their selection and
// progress) and "races" (how each race ended, in the order they were run, with
// the ghosts that raced along, the result boards that followed, who stood on the
// podium and "pools": what the race scene's effect pools did) and "cups" (each
// tournament: the standing after every stage, the winner and the prizes). With a
// rider-skill source, each player's race result also says how that player rides
// ("skill").
class RunReportRecorder {
  public:
    // Both must outlive the recorder.
    RunReportRecorder(GameManager& manager, engine::RunReport& report);

    // How a player rides, for the race results (bots name their skill).
    void SetRiderSkill(std::function<std::string(const AirPlayer&)> skillOf) {
        _skillOf = std::move(skillOf);
    }

    // Rewrites "players" from the registry now.
    void RefreshPlayers();
    static nlohmann::json PlayerJson(const AirPlayer& player);
    // {"name", "title", "rows": [{"rank", "name", "time", "ghost"}]}
    static nlohmann::json BoardJson(const RankingSetupContainer& board);
    // {"rank", "name", "time", "color", "ghost"}
    static nlohmann::json PodiumJson(const PodiumStand& stand);
    // {"plain_spawns", "pools": [{"template", "from_profile", "start_size", "copies", "handouts"}]};
    // null without a pools manager.
    static nlohmann::json PoolsJson(const PoolsManager* pools);

  private:
    GameManager& _manager;
    engine::RunReport& _report;
    void WatchMode(GameMode& mode);
    // The loaded track's podium, from the race's start on: riders arrive there before the
    // race's results (at the finish) and after them (the last finisher, ghosts at the end).
    void WatchPodium();
    void AddPodiumStand(const PodiumStand& stand);
    // Each player's "skill" on its race result.
    void AddSkills(nlohmann::json& results) const;

    nlohmann::json _states = nlohmann::json::array();
    nlohmann::json _races = nlohmann::json::array();
    nlohmann::json _cups = nlohmann::json::array();
    std::vector<engine::Subscription> _subs;
    engine::Subscription _raceResultsSub;  // the running mode's
    engine::Subscription _boardSub;
    engine::Subscription _stageSub;
    engine::Subscription _podiumSub;
    nlohmann::json _podium = nlohmann::json::array();  // this race's, in arrival order
    bool _raceReported = false;                        // this race's results are in _races
    int _framesSinceRefresh = 0;
    std::function<std::string(const AirPlayer&)> _skillOf;
};

}  // namespace game
