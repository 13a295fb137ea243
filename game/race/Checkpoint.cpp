/*
 * Detects riders entering a gate's trigger and moves their respawn point there. OnTriggerEnter
 * finds the rider behind the collider and hands it to Pass, which keeps the last gate's order in a
 * component on the rider itself, sets the reset point and raises the shared event. Live gates
 * enter and leave the static list in Awake and OnDestroy.
 */
#include "game/race/Checkpoint.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/rider/PlayerController.h"

namespace game {

namespace {

// The checkpoint a rider passed last; forgotten when its next lap begins.
class CheckpointMemory : public engine::Component {
  public:
    explicit CheckpointMemory(PlayerController& rider)
        : _lapSub(rider.OnLap.Subscribe([this](int, int, float) { lastOrder = -1; })) {}
    int lastOrder = -1;

  private:
    engine::Subscription _lapSub;
};

}  // namespace

std::vector<Checkpoint*> Checkpoint::s_chkPoints;

engine::Event<PlayerController&, const Checkpoint&>& Checkpoint::OnRiderCheckpoint() {
    static engine::Event<PlayerController&, const Checkpoint&> event;
    return event;
}

void Checkpoint::Awake() {
    s_chkPoints.push_back(this);
}

void Checkpoint::OnDestroy() {
    std::erase(s_chkPoints, this);
}

bool Checkpoint::Pass(PlayerController& rider, const Checkpoint& checkpoint) {
    auto* memory = rider.GetComponent<CheckpointMemory>();
    if (!memory) {
        memory = rider.GetGameObject().AddComponent<CheckpointMemory>(rider);
    }
    // Orders are compared, not objects, so two gates with the same order count as one when passed
    // in a row.
    if (memory->lastOrder == checkpoint.checkpointOrder) {
        return false;
    }
    // Stored before the event is raised, so a listener that calls Pass again for this gate gets
    // false.
    memory->lastOrder = checkpoint.checkpointOrder;
    engine::Transform* reset = checkpoint.resetPosition.Get();
    rider.SetCurrentyOverridenResetPoint(reset ? reset : &checkpoint.GetTransform());
    OnRiderCheckpoint().Raise(rider, checkpoint);
    return true;
}

void Checkpoint::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) {
        return;
    }
    if (PlayerController* rider = PlayerController::GetControllerFromCollider(&other)) {
        Pass(*rider, *this);
    }
}

}  // namespace game
