/*
 * Turns its target by rotationSpeed times dt each update, so 90 degrees per second over 0.02 s
 * adds 1.8 degrees.
 */
#include "game/rider/props/SimpleRotate.h"

#include "engine/core/MathOps.h"
#include "engine/core/Transform.h"

namespace game {

void SimpleRotate::Update(float dt) {
    if (!visible) {
        return;
    }
    engine::Transform& target = trasformOverride ? *trasformOverride : GetTransform();
    const engine::Quat step = engine::MathOps::Euler(rotationSpeed * dt);
    // Multiplying on the right turns about the target's own axes, on the left about the world's.
    if (space == Space::Self) {
        target.SetLocalRotation(target.LocalRotation() * step);
    } else {
        target.SetRotation(step * target.Rotation());
    }
}

}  // namespace game
