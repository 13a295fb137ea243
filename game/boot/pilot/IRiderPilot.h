#pragma once

#include "game/core/RiderInputSource.h"

namespace game {

class PlayerController;

// A rider's controls worked out by looking at the rider (the bots' pilots): Look once a frame
// before the controls are read.
class IRiderPilot : public IRiderInputSource {
  public:
    virtual void Look(const PlayerController& rider, float dt) = 0;
    // True for a frame when the pilot presses the reset control.
    virtual bool WantsReset() const { return false; }
};

}  // namespace game
