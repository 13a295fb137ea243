/*
 * Narrows a rider component to the type the caller needs by dynamic_cast, so a null pointer comes
 * back when the object is of another type.
 */
#include "game/rider/RiderOf.h"

#include "game/core/AirPlayer.h"
#include "game/rider/PlayerController.h"

namespace game {

PlayerController* RiderOf(const AirPlayer& player) {
    return dynamic_cast<PlayerController*>(player.PlayerController());
}

RiderView* RiderViewOf(const AirPlayer& player) {
    // Only a PlayerController gets through here; the component overloads below accept any
    // RiderView.
    return RiderOf(player);
}

PlayerController* RiderOf(engine::Component& rider) {
    return dynamic_cast<PlayerController*>(&rider);
}

RiderView* RiderViewOf(engine::Component& rider) {
    return dynamic_cast<RiderView*>(&rider);
}

const RiderView* RiderViewOf(const engine::Component& rider) {
    return dynamic_cast<const RiderView*>(&rider);
}

const PlayerController* RiderOf(const engine::Component& rider) {
    return dynamic_cast<const PlayerController*>(&rider);
}

}  // namespace game
