#pragma once

#include <map>
#include <vector>

#include "engine/core/Event.h"

namespace game {

// One player's race: lap times (the last entry is the running lap), checkpoint
// split times, the total and whether the race is over for the player. A player
// keeps one for its whole life; each race starts from ResetAll.
class RaceData {
  public:
    RaceData() { _lapTimes.push_back(0.0f); }

    // Adds frame time to the total and to the running lap; the race's only clock.
    void AddDeltaTime(float time);
    float GetCurrentLapTime() const { return _lapTimes[static_cast<size_t>(_curLap)]; }
    // The total, or (false) the time up to the end of the last completed lap:
    // every race result uses false.
    float GetTotalRaceTime(bool includeUnfinishedLap) const;
    // Ends the running lap and begins a new one at 0.
    void StartNewLap();
    // The running lap starts again at 0 (the total stays).
    void ResetLap();
    // Back to one running lap at 0, no split times, not completed; drops the
    // lap-start subscribers (each race subscribes anew).
    void ResetAll();

    bool RaceCompleted() const { return _raceCompleted; }
    // Setting true fires OnRaceCompleted the first time only; only ResetAll clears it.
    void SetRaceCompleted(bool completed);

    void SetCheckpointTime(int cpId, float lapTime) { _checkpointTimes[cpId] = lapTime; }
    // -1 when the checkpoint was not passed.
    float GetCheckpointTime(int cpId) const;
    // Index of the running lap (0 on the first).
    int GetLapsCount() const { return _curLap; }
    // The shortest completed lap above 0 (the first on equality) and its index in
    // lapNumber; the running lap only when includeUnfinishedLap. None: the largest
    // float and -1.
    float GetBestLapTime(int& lapNumber, bool includeUnfinishedLap) const;
    const std::vector<float>& LapTimes() const { return _lapTimes; }

    // The time of the lap that just ended.
    engine::Event<float> OnLapStarted;
    engine::Event<> OnRaceCompleted;
    engine::Event<> OnDataReset;

  private:
    std::vector<float> _lapTimes;
    std::map<int, float> _checkpointTimes;
    float _totalTime = 0.0f;
    // The total when the running lap began (or was reset): the result stays
    // exactly the same while the running lap's time grows.
    float _completedTime = 0.0f;
    int _curLap = 0;
    bool _raceCompleted = false;
};

}  // namespace game
