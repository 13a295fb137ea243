/*
 * Converts race times to scores and back by subtracting from the same limit, so 83.5 seconds
 * scores 3516.5 and reads back as 83.5.
 */
#include "game/race/leaderboards/HighscoreScore.h"

#include <cstdio>

namespace game {

double HighscoreScore::TimeToScore(double time) {
    return time > c_maxTime ? 0.0 : c_maxTime - time;
}

double HighscoreScore::ScoreToTime(double score, engine::Random& random) {
    if (score > c_maxTime) {
        return random.Range(1, 3600);
    }
    return c_maxTime - score;
}

std::string HighscoreScore::SecondsText(double seconds) {
    char text[32];
    // Six significant digits without trailing zeros: 1234.567 becomes "1234.57".
    std::snprintf(text, sizeof(text), "%g", seconds);
    return text;
}

}  // namespace game
