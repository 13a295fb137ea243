/*
 * Turns its target a little on each OnUpdate call, from the subscription made in Start until
 * OnDestroy drops it; with no GameManager found, nothing turns it.
 */
#include "game/ui/anim/SimpleRotate.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/GameManager.h"

namespace game {

void SimpleRotate::Start() {
    if (GameManager* game = GameManager::Of(*this)) {
        _update = game->OnUpdate.Subscribe([this](float dt) { Turn(dt); });
    }
}

void SimpleRotate::OnDestroy() {
    _update.Reset();
}

void SimpleRotate::Turn(float dt) {
    engine::Transform* target = trasformOverride;
    if (target == nullptr) {
        if (!visible || !GetGameObject().ActiveInHierarchy()) {
            return;
        }
        target = &GetTransform();
    }
    const engine::Quat turn = glm::quat(glm::radians(rotationSpeed * dt));
    const engine::Quat rotation = target->Rotation();
    // Multiplying on the right turns about the target's own axes, on the left about the world's.
    target->SetRotation(space == Space::Self ? rotation * turn : turn * rotation);
}

}  // namespace game
