#pragma once

#include "engine/assets/ComponentRegistry.h"

namespace engine {

// Lets templates carry physics components:
//   {"type": "Rigidbody", "mass": 70, "isKinematic": false, "useGravity": false, "drag": 0, "angularDrag":
//   0.05,
//    "constraints": ["FreezeRotationX", "FreezeRotationZ"]}
//   {"type": "BoxCollider", "size": [1, 2, 1], "center": [0, 1, 0], "isTrigger": false}
//   {"type": "SphereCollider", "radius": 0.5}
//   {"type": "CapsuleCollider", "radius": 0.3, "height": 1.7, "direction": "Y"}
// Constraint names: FreezePositionX/Y/Z, FreezeRotationX/Y/Z, FreezePosition, FreezeRotation, FreezeAll.
void RegisterPhysicsComponents(ComponentRegistry& registry = ComponentRegistry::Global());

}  // namespace engine
