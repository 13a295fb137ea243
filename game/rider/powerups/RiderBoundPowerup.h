#pragma once

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/rider/powerups/PickupPowerup.h"

namespace engine {
class Template;
}

namespace game {

// A box that belongs to the rider who took it: its attached routines run on the rider,
// and it shows its model and effect only while visible and not vanishing. When it starts,
// its effect (and a PowerupBoxLook on its model) take the colour of what it holds; a rider
// taking it leaves `pickupFx` (pooled, in that colour) where the box was.
class RiderBoundPowerup : public PickupPowerup {
  public:
    engine::Ref<engine::GameObject> fx;                  // the box's particle effect
    engine::Ref<engine::GameObject> destructableObject;  // the visible box model
    const engine::Template* pickupFx = nullptr;          // not owned; none: no burst

    void SetVisible(bool visible) override;
    void Despawn() override;
    // The colour of what the box holds (white when it holds nothing).
    virtual engine::Color BoxColor() const = 0;

    void Start() override;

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
