/*
 * Filters what enters a lesson volume: a collider must carry the "Player" tag and be registered to
 * a PlayerController before its rider is passed to SetPlayerObjective, the hook derived lessons
 * fill in.
 */
#include "game/race/tutorial/TutorialObjectiveHolderBase.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/rider/PlayerController.h"

namespace game {

std::string TutorialObjectiveHolderBase::GetObjectiveUIText() const {
    return GetGameObject().Name();
}

void TutorialObjectiveHolderBase::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) {
        return;
    }
    if (PlayerController* rider = PlayerController::GetControllerFromCollider(&other)) {
        SetPlayerObjective(*rider);
    }
}

void TutorialObjectiveHolderBase::SetPlayerObjective(PlayerController& /*rider*/) {}

}  // namespace game
