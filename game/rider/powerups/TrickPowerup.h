#pragma once

#include "game/rider/powerups/RiderBoundPowerup.h"
#include "game/rider/tricks/TrickConfig.h"

namespace game {

// A box that hands a trick to the rider who rides through it.
class TrickPowerup : public RiderBoundPowerup {
  public:
    const TrickConfig* trick = nullptr;

    engine::Color BoxColor() const override {
        return trick != nullptr ? trick->color : engine::Color::White();
    }

  protected:
    bool Acquire(IPowerupReceiver& rider) override;
};

}  // namespace game
