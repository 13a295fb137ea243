/*
 * Raises the wired event when a collider tagged Player leaves the trigger, after matching its
 * rider component to an air player. While a game manager runs, a rider with no matching player
 * raises nothing.
 */
#include "game/rider/props/CollisionTriggerHelper.h"

#include "engine/physics/Collider.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/rider/props/PropRider.h"

namespace game {

void CollisionTriggerHelper::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) {
        return;
    }
    const GameManager* game = GameManager::Of(*this);
    if (game == nullptr) {
        Run(nullptr);
        return;
    }
    IPropRider* rider = FindPropRider(other);
    if (rider == nullptr) {
        return;
    }
    const engine::Component* component = &rider->PropRiderComponent();
    if (AirPlayer* player = game->FindAirPlayer(
            [component](const AirPlayer& p) { return p.PlayerController() == component; })) {
        Run(player);
    }
}

void CollisionTriggerHelper::Run(AirPlayer* target) {
    // Restoring the former target instead of null keeps an outer call's player when a listener
    // sets off another helper.
    AirPlayer* const previous = _targetAirPlayer;
    _targetAirPlayer = target;
    onTriggerEnter.Raise();
    _targetAirPlayer = previous;
}

}  // namespace game
