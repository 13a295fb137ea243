#pragma once

#include "engine/core/Component.h"

namespace game {

// A rider on the track as the game flow holds it: the component a player's record keeps (a typed reference,
// so a stand-in rider must be one too) and commands. The record freezes the rider when it takes it (the mode
// lets it go) and when the player leaves play, and sends it back on the phone's reset button. Every rider of
// the rider layer is one (its view, RiderView, derives from this): the physics rider and the ghost rider.
class IPlayerRider : public engine::Component {
  public:
    virtual void SetMovementDisabed(bool value) = 0;
    virtual void ResetPosition(bool withTransition) = 0;
};

}  // namespace game
