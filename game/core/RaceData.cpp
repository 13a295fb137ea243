/*
 * Keeps a race clock as one total plus a list of lap times and moves both together. AddDeltaTime
 * feeds the total and the entry at _curLap, so that index must stay inside _lapTimes; StartNewLap
 * and ResetAll add the entry it needs. _completedTime is a copy of the total taken when a lap
 * starts or is reset.
 */
#include "game/core/RaceData.h"

#include <limits>

namespace game {

void RaceData::AddDeltaTime(float time) {
    _totalTime += time;
    _lapTimes[static_cast<size_t>(_curLap)] += time;
}

float RaceData::GetTotalRaceTime(bool includeUnfinishedLap) const {
    return includeUnfinishedLap ? _totalTime : _completedTime;
}

void RaceData::StartNewLap() {
    // Read before _curLap moves on, since GetCurrentLapTime follows that index. Subscribers hear
    // it last, with the new lap in place: after laps of 30 and 32 they get 32 and the completed
    // time is 62.
    const float ended = GetCurrentLapTime();
    ++_curLap;
    _lapTimes.push_back(0.0f);
    _completedTime = _totalTime;
    OnLapStarted.Raise(ended);
}

void RaceData::ResetLap() {
    _lapTimes[static_cast<size_t>(_curLap)] = 0.0f;
    _completedTime = _totalTime;
}

void RaceData::ResetAll() {
    _curLap = 0;
    _lapTimes.clear();
    _checkpointTimes.clear();
    _lapTimes.push_back(0.0f);
    _totalTime = 0.0f;
    _completedTime = 0.0f;
    _raceCompleted = false;
    // Cleared before the reset is announced, so a lap subscription made by an OnDataReset handler
    // survives.
    OnLapStarted.Clear();
    OnDataReset.Raise();
}

void RaceData::SetRaceCompleted(bool completed) {
    if (completed && !_raceCompleted) {
        OnRaceCompleted.Raise();
    }
    // Only ResetAll takes a finish back.
    _raceCompleted = _raceCompleted || completed;
}

float RaceData::GetCheckpointTime(int cpId) const {
    const auto it = _checkpointTimes.find(cpId);
    return it != _checkpointTimes.end() ? it->second : -1.0f;
}

float RaceData::GetBestLapTime(int& lapNumber, bool includeUnfinishedLap) const {
    float best = std::numeric_limits<float>::max();
    lapNumber = -1;
    // The last entry (the running lap) is never looked at.
    for (size_t i = 0; i + 1 < _lapTimes.size(); ++i) {
        if (static_cast<int>(i) == _curLap && !includeUnfinishedLap) {
            continue;
        }
        if (_lapTimes[i] > 0.0f && _lapTimes[i] < best) {
            best = _lapTimes[i];
            lapNumber = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace game
