/*
 * Copies a source's four controls into the rider on each Update; with no source or no
 * PlayerController on the object, nothing is written and earlier inputs stay as they were.
 */
#include "game/rider/movement/RiderInput.h"

#include "game/rider/PlayerController.h"

namespace game {

void FeedRiderInput(PlayerController& rider, const IRiderInputSource& source) {
    rider.SetTurnInput(source.GetHorizontalInput());
    rider.SetJumpInput(source.GetJumpInput());
    rider.SetBoostInput(source.GetBoostInput());
    rider.SetTrickInput(source.GetTrickInput());
}

void RiderInputFeed::Update(float /*dt*/) {
    if (_source == nullptr) {
        return;
    }
    if (auto* rider = GetComponent<PlayerController>()) {
        FeedRiderInput(*rider, *_source);
    }
}

}  // namespace game
