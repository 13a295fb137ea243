#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

// A gate across the track. A rider passing it takes it (PlayerController::Checkpoint):
// it respawns at the gate's reset position from then on, and passing the same gate
// twice in a row counts once.
class Checkpoint : public engine::Component {
  public:
    int checkpointOrder = 0;
    std::string checkpointId;                      // the route's name ("blue", "red", ...)
    engine::Ref<engine::Transform> resetPosition;  // own object when not set
    std::string textMessage;                       // the HUD's objective line

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
