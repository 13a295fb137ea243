/*
 * Passes itself to the rider, whose answer settles whether the box counts as taken.
 */
#include "game/rider/powerups/TrickPowerup.h"

#include "game/rider/powerups/PowerupReceiver.h"

namespace game {

bool TrickPowerup::Acquire(IPowerupReceiver& rider) {
    return rider.AcquireTrick(*this);
}

}  // namespace game
