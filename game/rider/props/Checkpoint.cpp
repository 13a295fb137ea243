#include "game/rider/props/Checkpoint.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "game/rider/PlayerController.h"

namespace game {

std::vector<Checkpoint*> Checkpoint::s_chkPoints;

void Checkpoint::Awake() {
    s_chkPoints.push_back(this);
}

void Checkpoint::OnDestroy() {
    std::erase(s_chkPoints, this);
}

void Checkpoint::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) {
        return;
    }
    if (PlayerController* rider = PlayerController::GetControllerFromCollider(&other)) {
        rider->Checkpoint(*this);
    }
}

}  // namespace game
