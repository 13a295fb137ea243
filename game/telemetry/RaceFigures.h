#pragma once

#include <vector>

#include "game/telemetry/TrackedData.h"

namespace game {

// What one player brings to the race-end figures: the stored experience, the race
// time with an unfinished lap, and the refreshed match record.
struct PlayerRaceFigures {
    int experience = 0;
    float totalRaceTime = 0.0f;
    const TrackedData* record = nullptr;
};

// The race-end analytics of all players of a race. Percentages are a × 100 / b in
// floating point rounded down (0 when b is 0); averages divide integer sums by the
// number of players.
struct RaceFigures {
    int players = 0;
    int avgPlayerExp = 0;
    int avgRaceTime = 0;  // seconds
    int boostFromTricks = 0;
    int boostFromSpins = 0;
    int trickSuccessRate = 0;  // of blue, red and black tricks; unknown ones do not count
    int spinSuccessRate = 0;
    // Grabs of landed tricks and spins over landed tricks and spins.
    int grabUsageRate = 0;
    // Shares of the checkpoint entries naming each colour (0 each when none does).
    double bluePathRate = 0.0;
    double redPathRate = 0.0;
    double blackPathRate = 0.0;
    int blueSuccessRate = 0;
    int redSuccessRate = 0;
    int blackSuccessRate = 0;

    static RaceFigures Of(const std::vector<PlayerRaceFigures>& players);
};

// a × 100 / b rounded down; 0 when b is 0.
int PercentOf(int a, int b);

}  // namespace game
