/*
 * Turns a touched collider, a contact or a PlayerController into the IPropRider interface the
 * props talk to. The tag test comes first, so an untagged collider costs no component search.
 */
#include "game/rider/props/PropRider.h"

#include "engine/core/Collision.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "game/rider/PlayerController.h"
#include "game/rider/props/PlayerPropRider.h"

namespace game {

IPropRider* FindPropRider(const engine::Collider& collider) {
    if (!collider.CompareTag("Player")) {
        return nullptr;
    }
    if (PlayerController* rider = PlayerController::GetControllerFromCollider(&collider)) {
        // A PlayerController takes precedence over an IPropRider found on the object or its
        // parents.
        return &PlayerPropRider::For(*rider);
    }
    // Riders that answer the props themselves.
    return collider.GetGameObject().GetComponentInParent<IPropRider>();
}

IPropRider* FindPropRider(const engine::Collision& collision) {
    return collision.collider != nullptr ? FindPropRider(*collision.collider) : nullptr;
}

IPropRider& PropRiderOf(PlayerController& rider) {
    return PlayerPropRider::For(rider);
}

}  // namespace game
