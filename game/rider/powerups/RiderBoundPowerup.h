#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/rider/powerups/PickupPowerup.h"

namespace game {

// A box that belongs to the rider who took it: its attached routines run on the rider,
// and it shows its model and effect only while visible and not vanishing.
class RiderBoundPowerup : public PickupPowerup {
  public:
    engine::Ref<engine::GameObject> fx;                  // the box's particle effect
    engine::Ref<engine::GameObject> destructableObject;  // the visible box model

    void SetVisible(bool visible) override;
    void Despawn() override;

    // The rider that took the box, while it lives.
    IPowerupReceiver* Rider() const { return _riderOwner ? _rider : nullptr; }

  protected:
    bool Pickup(IPowerupReceiver& rider) override;
    engine::Component& RoutineOwner() override;
    // Hands the box's content to the rider.
    virtual bool Acquire(IPowerupReceiver& rider) = 0;

  private:
    IPowerupReceiver* _rider = nullptr;
    engine::Ref<engine::Component> _riderOwner;  // tells whether _rider still lives
};

}  // namespace game
