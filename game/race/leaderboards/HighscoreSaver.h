#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>

#include "game/race/leaderboards/HighscoreTrack.h"

namespace controller {
class AirConClient;
}  // namespace controller

namespace game {

class GhostRecorder;

// Who rode a finished run, as its ghost header and the stored score need it.
struct HighscoreRun {
    std::string uid;  // empty for a guest: not stored
    std::string nickname;
    float raceTime = 0.0f;  // total race time, seconds
    uint8_t characterId = 0;
    uint8_t colorId = 0;
    uint8_t boardId = 0;
};

// Stores finished runs as online high scores with their ghosts. Encoding a
// recording to its compressed text runs on a worker thread (the mode's
// StartThread); the store call is made on the main loop once it has ended. The
// worker encodes its own copy of the recording, so the recorder may start the next
// run at once. The saver must live as long as the threads it started (the mode
// that owns it: a mode's ended threads never call back).
class HighscoreSaver {
  public:
    // Runs work on a worker thread and onComplete on the main loop after it ended.
    using ThreadStarter = std::function<void(std::function<void()> work, std::function<void()> onComplete)>;

    HighscoreSaver(controller::AirConClient& airCon, ThreadStarter startThread);

    // Stops the recorder, fills its recording's header and starts the store; false
    // (nothing stored) for a run without a uid. A started store counts as pending
    // until the service confirms it.
    bool SaveHighscore(const HighscoreRun& run, GhostRecorder& recorder, const HighscoreTrack& track);

    // The service confirmed a store (its OnHighScoreStored).
    void OnHighScoreStored(const nlohmann::json& highscore);
    // Stores started and not yet confirmed; the online boards wait for 0.
    int PendingResponses() const { return _pending; }

  private:
    controller::AirConClient& _airCon;
    ThreadStarter _startThread;
    int _pending = 0;
};

}  // namespace game
