/*
 * Leaves the decision to the rider, whose answer settles whether the box counts as taken.
 */
#include "game/rider/powerups/PosePowerup.h"

#include "game/rider/powerups/PowerupReceiver.h"

namespace game {

bool PosePowerup::Acquire(IPowerupReceiver& rider) {
    return rider.AquirePose(*this);
}

}  // namespace game
