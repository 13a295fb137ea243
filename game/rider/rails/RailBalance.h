#pragma once

#include "engine/core/Random.h"
#include "game/rider/config/PlayerControllerConfig.h"

namespace game {

// The balance on a rail: 0 centred, ±1 lost. Random wobbles push it at a speed that changes
// now and then; the turn input pushes back; left alone it drifts toward the side it leans to.
struct RailBalance {
    float balance = 0.0f;
    float timeLeft = 0.0f;  // until the next wobble
    float targetChangeSpeed = 0.0f;
    float changeVel = 0.0f;
    float refChangeVel = 0.0f;
    float refReturnVel = 0.0f;  // smoothing state of the return to 0 off the rail

    static bool IsLost(float value) { return value >= 1.0f || value <= -1.0f; }
    bool Lost() const { return IsLost(balance); }

    // One frame on the rail with the balance still held.
    void Wobble(const PlayerControllerConfig& config, float dt, float turnInput, bool goofy,
                engine::Random& random);
    // One frame off the rail (or with the balance lost, or movement stopped): the wobble
    // stops; off the rail the balance also returns to 0.
    void Settle(const PlayerControllerConfig& config, float dt, bool railing);
};

}  // namespace game
