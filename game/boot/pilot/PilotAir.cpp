/*
 * Chooses the turn and trick buttons for one flight at a time, from state that persists between
 * frames until snow or a rail clears it. The trick is settled before the spin, because the spin
 * test reads its outcome.
 */
#include "game/boot/pilot/PilotAir.h"

#include <cmath>

#include "game/rider/PlayerController.h"
#include "game/rider/config/PlayerControllerConfig.h"
#include "game/rider/tricks/TrickConfig.h"

namespace game {

float PilotAir::AirNeeded(const TrickConfig& trick) {
    const TrickConfig::Trick& data = trick.trickData;
    // Yaw counts the same either way: a 0.8 s trick posed at -140 degrees needs 0.8 + 0.2 + 140 /
    // 700 = 1.2 s.
    return data.duration + c_settleTime + std::abs(data.spinPoseEuler.y) / c_yawSettleRate;
}

void PilotAir::Look(const PlayerController& rider, float dt, bool bigAir, bool railAhead, float airLeft) {
    if (rider.IsGrounded() || rider.IsRailing()) {
        _airTime = 0.0f;
        _spinning = false;
        _trick = false;
        _trickDone = false;
        return;
    }
    // Zero marks the first airborne frame, so this must precede adding dt.
    if (_airTime == 0.0f) {
        _spinFlight = bigAir;
    }
    _airTime += dt;
    LookTrick(rider, railAhead, airLeft);
    // A trick that takes the turn input away comes first when it fits into the flight.
    const TrickConfig* trick = rider.CurrentTrick();
    const bool spinAllowed = trick == nullptr || trick->trickData.allowInputAirSpin ||
                             (!_trick && !_trickDone && airLeft < AirNeeded(*trick));
    // Timed from take-off, so a spin that starts late is shorter.
    _spinning = _spinFlight && spinAllowed && _airTime < c_spinTime;
}

void PilotAir::LookTrick(const PlayerController& rider, bool railAhead, float airLeft) {
    const TrickConfig* trick = rider.CurrentTrick();
    if (trick == nullptr || rider.MovementDisabed() || rider.HasFailedLanding()) {
        _trick = false;
        return;
    }
    const TrickConfig::Trick& data = trick->trickData;
    if (_trick) {
        // Done once the trick has come round (its time starts again from 0).
        _trickDone =
            _trickDone || (rider.TrickStarted() && rider.CurrentTrickTime() < data.successTimeThreshold);
        _trick = !_trickDone;
        return;
    }
    // A finished trick blocks another press until landing.
    if (_trickDone || railAhead || _airTime < c_pressDelay) {
        return;
    }
    _trick = airLeft >= AirNeeded(*trick);
}

}  // namespace game
