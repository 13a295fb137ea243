#pragma once

#include <map>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Component;
class Transform;
}  // namespace engine

namespace game {

class AirPlayer;
class IModeWithLobbyRiders;
class PlayerController;

// The riders standing in the lobby, one per playing player at its seat's place
// "LobbySlot_{id}" of the lobby's anchors, in the look the player chose: a locked
// choice shows half-dithered, a ready change plays a cheer or a nod.
class LobbyRiders {
  public:
    // The chosen look (catalogue indexes) and whether the player may use each part.
    struct Look {
        int character = 0;
        int color = 0;
        int board = 0;
        bool characterUsable = true;
        bool colorUsable = true;
        bool boardUsable = true;
    };
    static constexpr float c_lockedDither = 0.5f;

    // A new rider for the player at its place (the old one goes); none without a
    // place, a mode that makes lobby riders, or when the mode cannot make one.
    void Place(const AirPlayer& player, const Look& look, IModeWithLobbyRiders* mode);
    // The colour and board of the player's rider after a change of either.
    void Dress(const AirPlayer& player, const Look& look);
    void PlayReadyGesture(const AirPlayer& player, bool ready);
    void Remove(const AirPlayer& player);
    void Clear();

    PlayerController* Rider(const AirPlayer& player) const;
    // Where the player's rider stands in the camera's picture (0..1 left to right
    // and bottom to top); none without a rider or when it is behind the camera.
    std::optional<glm::vec2> ViewportPoint(const AirPlayer& player, const engine::Camera& camera) const;

    // The lobby's place of a seat, and its camera, from the loaded scene's anchors.
    static engine::Transform* Slot(int seat);
    static engine::Camera* LobbyCamera();

  private:
    std::map<const AirPlayer*, engine::Ref<engine::Component>> _riders;
};

}  // namespace game
