#pragma once

namespace game {

// What a player's record does to the rider it holds: it freezes the rider when it takes it
// (the mode lets it go) and when the player leaves play, and sends it back on the phone's
// reset button. The game's rider (PlayerController) is one; a rider component without it
// is held and left alone.
class IPlayerRider {
  public:
    virtual ~IPlayerRider() = default;
    virtual void SetMovementDisabed(bool value) = 0;
    virtual void ResetPosition(bool withTransition) = 0;
};

}  // namespace game
