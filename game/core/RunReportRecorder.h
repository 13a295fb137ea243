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

// Writes the game flow into the run report: "states" (every game state entered,
// in order, by name) and "players" (the joined players with their selection and
// progress).
class RunReportRecorder {
  public:
    // Both must outlive the recorder.
    RunReportRecorder(GameManager& manager, engine::RunReport& report);

    // Rewrites "players" from the registry now.
    void RefreshPlayers();
    static nlohmann::json PlayerJson(const AirPlayer& player);

  private:
    GameManager& _manager;
    engine::RunReport& _report;
    nlohmann::json _states = nlohmann::json::array();
    std::vector<engine::Subscription> _subs;
    int _framesSinceRefresh = 0;
};

}  // namespace game
