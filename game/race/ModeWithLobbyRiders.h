#pragma once

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace game {

// A mode whose lobby shows each player's rider standing at its place in the chosen
// look (callers test for it at run time, as for the capabilities of
// game/core/ModeCapabilities.h).
class IModeWithLobbyRiders {
  public:
    virtual ~IModeWithLobbyRiders() = default;

    // A rider standing at `at` in the catalogue's character, colour and board:
    // frozen, no camera, no sounds; null when the mode cannot make one.
    virtual engine::Component* SpawnLobbyRider(engine::Transform& at, int character, int color,
                                               int board) = 0;
};

}  // namespace game
