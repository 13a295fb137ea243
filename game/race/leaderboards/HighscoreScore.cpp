#include "game/race/leaderboards/HighscoreScore.h"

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

}  // namespace game
