/*
 * Ties a box to its rider for as long as the rider's routine owner lives. Pickup records the
 * rider, asks Acquire and undoes the record on a refusal; only an accepted box moves on to the
 * base Pickup.
 */
#include "game/rider/powerups/RiderBoundPowerup.h"

#include "game/rider/powerups/PowerupReceiver.h"

namespace game {

void RiderBoundPowerup::SetVisible(bool visible) {
    PickupPowerup::SetVisible(visible);
    if (engine::GameObject* model = destructableObject.Get()) {
        model->SetActive(visible);
    }
    if (engine::GameObject* effect = fx.Get()) {
        effect->SetActive(visible);
    }
}

void RiderBoundPowerup::Despawn() {
    if (Despawning()) {
        return;
    }
    // The effect stops at once; the model is left untouched here.
    if (engine::GameObject* effect = fx.Get()) {
        effect->SetActive(false);
    }
    PickupPowerup::Despawn();
}

bool RiderBoundPowerup::Pickup(IPowerupReceiver& rider) {
    // Recorded before Acquire because the rider may attach the box inside that call, and
    // RoutineOwner() must already name the rider by then.
    _rider = &rider;
    _riderOwner = &rider.PowerupRoutineOwner();
    if (!Acquire(rider)) {
        // Not taken: the box stays on the track and belongs to nobody.
        _rider = nullptr;
        _riderOwner.Reset();
        return false;
    }
    return PickupPowerup::Pickup(rider);
}

engine::Component& RiderBoundPowerup::RoutineOwner() {
    engine::Component* owner = _riderOwner.Get();
    // Without a living rider the routines run on the box itself.
    return owner != nullptr ? *owner : *this;
}

}  // namespace game
