/*
 * Moves the rail balance by a smoothed random drift plus the turn input while riding, and stops
 * that drift otherwise.
 */
#include "game/rider/rails/RailBalance.h"

#include <cmath>

#include "engine/core/MathOps.h"

namespace game {

namespace M = engine::MathOps;

void RailBalance::Wobble(const PlayerControllerConfig& config, float dt, float turnInput, bool goofy,
                         engine::Random& random) {
    if (timeLeft > 0.0f) {
        timeLeft -= dt;
    } else {
        targetChangeSpeed = config.railBallanceNoisePowerCurve.Evaluate(random.Value());
        // Adding rather than assigning carries the overshoot over: -0.01 left and a frequency of 2
        // give 0.49.
        timeLeft += 1.0f / config.railBallanceNoiseFrequencyCurve.Evaluate(random.Value());
    }
    float target = targetChangeSpeed;
    // Without input the drift is turned to the side already leaned to, and stored so that it
    // persists when steering resumes.
    if (turnInput == 0.0f) {
        target = M::Sign(balance) * std::abs(targetChangeSpeed);
        targetChangeSpeed = target;
    }
    changeVel = M::SmoothDamp(changeVel, target, refChangeVel, config.railBallanceTimeSmoothing, dt);
    balance += dt * (changeVel + turnInput * config.railBallancePlayerInputStrenght * (goofy ? -1.0f : 1.0f));
}

void RailBalance::Settle(const PlayerControllerConfig& config, float dt, bool railing) {
    // A zero timer makes the next Wobble pick a new drift at once.
    timeLeft = 0.0f;
    changeVel = 0.0f;
    targetChangeSpeed = 0.0f;
    if (!railing) {
        balance = M::SmoothDamp(balance, 0.0f, refReturnVel, config.railBallanceTimeSmoothing, dt);
    }
}

}  // namespace game
