#pragma once

#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Subscription.h"
#include "game/content/ColorsConfig.h"
#include "game/content/SelectableBoardsConfig.h"
#include "game/content/SelectableCharactersConfig.h"
#include "game/core/seams/SoundSeam.h"

namespace controller {
class AirConClient;
class SimulatedService;
}  // namespace controller

namespace game {

class GameManager;
class RunReportRecorder;

// What BootGame made and keeps for the run. It may outlive the runtime (its
// destruction touches no game object).
class GameSession {
  public:
    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    GameManager& Manager() const { return *_manager; }
    controller::AirConClient& AirCon() const { return *_airCon; }
    // The simulated service when the session made one, else none.
    controller::SimulatedService* Simulated() const { return _simulated.get(); }
    // Rewrites the report's "players" (call before writing the report).
    void RefreshReport();

  private:
    friend class SessionBuilder;

    std::unique_ptr<controller::SimulatedService> _simulated;
    SelectableCharactersConfig _characters;
    SelectableBoardsConfig _boards;
    ColorsConfig _colors;
    engine::Random _random;
    SoundManagerOutput _sound;
    controller::AirConClient* _airCon = nullptr;
    GameManager* _manager = nullptr;
    std::unique_ptr<RunReportRecorder> _recorder;
    std::vector<engine::Subscription> _subs;
};

}  // namespace game
