#pragma once

#include <cstdint>

#include "game/rider/visual/RiderPalette.h"

namespace engine {
class GameObject;
}

namespace game {

class RiderPoser;

// Dresses a rider: the part model (RiderModel) under its spin root, posed by
// a RiderPoser from the model's animation controller, its "BodyRenderer" and
// "BoardRenderer" parts added to the rider's TransformsCollection (made when
// missing) for the board and colour looks, and a blob shadow on the ground
// below it.
class RiderVisual {
  public:
    static RiderPoser& Attach(engine::GameObject& rider, engine::GameObject& spinRoot,
                              const RiderPalette::Look& look, std::uint32_t groundMask);
};

}  // namespace game
