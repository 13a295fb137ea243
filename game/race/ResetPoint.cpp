/*
 * Sends a rider that collides with the surface back through PlayerController::ResetPosition,
 * unless it is on a list of excluded riders kept as weak references.
 */
#include "game/race/ResetPoint.h"

#include <algorithm>

#include "engine/core/Collision.h"
#include "engine/physics/Collider.h"
#include "game/rider/PlayerController.h"

namespace game {

void ResetPoint::SetPlayerExclusion(const PlayerController& rider) {
    // Riders are compared by address, so excluding one twice keeps a single entry.
    const bool known = std::any_of(_playerExclusions.begin(), _playerExclusions.end(),
                                   [&rider](const auto& r) { return r.Get() == &rider; });
    if (!known) {
        _playerExclusions.emplace_back(const_cast<PlayerController*>(&rider));
    }
}

void ResetPoint::RemovePlayerExclusion(const PlayerController& rider) {
    // Entries of riders that no longer exist are dropped here too, whichever rider is being
    // removed.
    std::erase_if(_playerExclusions, [&rider](const auto& r) { return !r.IsAlive() || r.Get() == &rider; });
}

void ResetPoint::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.collider || !collision.collider->CompareTag("Player")) {
        return;
    }
    // A collider tagged "Player" may still yield no controller; such a contact is ignored.
    PlayerController* rider = PlayerController::GetControllerFromCollider(collision.collider);
    if (!rider) {
        return;
    }
    const bool excluded = std::any_of(_playerExclusions.begin(), _playerExclusions.end(),
                                      [rider](const auto& r) { return r.Get() == rider; });
    if (!excluded) {
        rider->ResetPosition(true);
    }
}

}  // namespace game
