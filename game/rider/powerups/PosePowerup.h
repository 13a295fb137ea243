#pragma once

#include "game/rider/powerups/RiderBoundPowerup.h"
#include "game/rider/tricks/PoseConfig.h"

namespace game {

// A box that hands a grab pose to the rider who rides through it.
class PosePowerup : public RiderBoundPowerup {
  public:
    const PoseConfig* pose = nullptr;

    engine::Color BoxColor() const override { return pose != nullptr ? pose->color : engine::Color::White(); }

  protected:
    bool Acquire(IPowerupReceiver& rider) override;
};

}  // namespace game
