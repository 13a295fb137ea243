#pragma once

#include "game/core/PlayerRider.h"

namespace game::testing {

// A stand-in for a player's rider: a component that notes what the player's record asks of it.
class FakePlayerRider : public IPlayerRider {
  public:
    bool movementEnabled = false;
    int resets = 0;

    void SetMovementDisabed(bool value) override { movementEnabled = !value; }
    void ResetPosition(bool /*withTransition*/) override { ++resets; }
};

}  // namespace game::testing
