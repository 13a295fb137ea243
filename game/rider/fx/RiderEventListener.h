#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/rider/RiderView.h"

namespace game {

class IHittable;
struct PoseConfig;
struct TrickConfig;

// A component that presents what a rider does (effects, sounds): it finds the rider
// on its object or above it when created (or takes the one set) and hears the
// rider's moves (RiderView::Cues: a ghost's come from its recording) and pickups
// through the handlers it overrides. The subscriptions end with it.
class RiderEventListener : public engine::Component {
  public:
    // Listens to this rider from now on (none: stop listening).
    void SetController(RiderView* controller);
    RiderView* Controller() const { return _controller.Get(); }

    void Awake() override;

  protected:
    virtual void Controller_OnStartJump() {}
    virtual void Controller_OnLand(bool /*safe*/) {}
    virtual void Controller_OnTrickSuccess(const TrickConfig* /*trick*/, const PoseConfig* /*pose*/) {}
    virtual void Controller_OnTrickAcquired(const TrickConfig* /*trick*/) {}
    virtual void Controller_OnPoseAquisitionUpdate(const PoseConfig* /*pose*/) {}
    virtual void Controller_OnObstacleSmashed(const IHittable* /*hittable*/) {}
    virtual void Controller_OnNoTrickAttempt() {}

  private:
    engine::Ref<RiderView> _controller;
    std::vector<engine::Subscription> _subs;
};

}  // namespace game
