#pragma once

#include <string>

#include "engine/core/Random.h"

namespace game {

// Race times as online high scores: higher scores are better.
struct HighscoreScore {
    static constexpr double c_maxTime = 3600.0;

    // 3600 - time; 0 for a time above 3600 s.
    static double TimeToScore(double time);
    // 3600 - score; a score above 3600 cannot come from a run and reads as a
    // random whole time from 1 to 3599 s.
    static double ScoreToTime(double score, engine::Random& random);
    // A time in seconds as log lines and score texts write it: "83.5".
    static std::string SecondsText(double seconds);
};

}  // namespace game
