#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class PlayerController;

// A gate across the track. A rider passing it respawns at its reset position from
// then on; passing the same gate twice in a row counts once.
class Checkpoint : public engine::Component {
  public:
    int checkpointOrder = 0;
    std::string checkpointId;                      // the route's name ("blue", "red", ...)
    engine::Ref<engine::Transform> resetPosition;  // own object when not set
    std::string textMessage;                       // the HUD's objective line

    // Every live checkpoint.
    static const std::vector<Checkpoint*>& All() { return s_chkPoints; }
    // A rider passed a checkpoint (not the one it passed last): the HUD's split
    // times, sounds and telemetry listen.
    static engine::Event<PlayerController&, const Checkpoint&>& OnRiderCheckpoint();

    // The rider takes the checkpoint; false when it was the last one it passed.
    static bool Pass(PlayerController& rider, const Checkpoint& checkpoint);

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    static std::vector<Checkpoint*> s_chkPoints;
};

}  // namespace game
