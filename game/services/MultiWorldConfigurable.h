#pragma once

namespace game {

// A part that can be set up for one player's private layers (WorldLayers): the follow
// camera hands its player on to such a part (its multiWorldHelper) when it is given one.
// playerId: the seat (0..3), or -1 for no player / not playing (the first player's layers).
class IMultiWorldConfigurable {
  public:
    virtual ~IMultiWorldConfigurable() = default;
    virtual void SetWorldLayers(int playerId) = 0;
};

}  // namespace game
