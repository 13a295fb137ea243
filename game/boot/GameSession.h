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

class AudioReportRecorder;
class GameAudio;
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
    // The run's audio (it lives as long as the runtime's persistent scene).
    GameAudio& Audio() const { return *_audio; }
    // Rewrites the report's "players" and "audio" (call before writing the report).
    void RefreshReport();

  private:
    friend class SessionBuilder;

    std::unique_ptr<controller::SimulatedService> _simulated;
    SelectableCharactersConfig _characters;
    SelectableBoardsConfig _boards;
    ColorsConfig _colors;
    engine::Random _random;
    engine::Random _soundRandom;  // the playlist's shuffles, apart from the game's own draws
    SoundManagerOutput _sound;
    GameAudio* _audio = nullptr;
    controller::AirConClient* _airCon = nullptr;
    GameManager* _manager = nullptr;
    std::unique_ptr<RunReportRecorder> _recorder;
    std::unique_ptr<AudioReportRecorder> _audioRecorder;
    std::vector<engine::Subscription> _subs;
};

}  // namespace game
