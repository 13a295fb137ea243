/*
 * Reports a rider entering the gate to that rider's controller, which handles the passing;
 * colliders without the Player tag are ignored.
 */
#include "game/rider/props/Checkpoint.h"

#include "engine/physics/Collider.h"
#include "game/rider/PlayerController.h"

namespace game {

void Checkpoint::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) {
        return;
    }
    if (PlayerController* rider = PlayerController::GetControllerFromCollider(&other)) {
        rider->Checkpoint(*this);
    }
}

}  // namespace game
