#pragma once

#include <cstdint>
#include <memory>
#include <string>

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
    // The same in the palette's look for the names, redrawn when the rider's board or
    // colour changes (PlayerController::OverrideBoard / OverrideColor).
    static RiderPoser& Attach(engine::GameObject& rider, engine::GameObject& spinRoot,
                              std::shared_ptr<const RiderPalette> palette, const std::string& character,
                              const std::string& skin, const std::string& board, std::uint32_t groundMask);
};

}  // namespace game
