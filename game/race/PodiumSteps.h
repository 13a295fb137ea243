#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.h"

namespace engine {
class Component;
}  // namespace engine

namespace game {

class EndPodium;
class GameManager;

// What a racing mode does with the track's end podium, in the order it does it; the
// single race, the cup and the tutorial share it. The mode owns one:
//
//   INIT:              _podium.FindOnTrack();
//   a rider finished:  _podium.SendToPodium(rider, placement, onArrived);  (false: not moved, no onArrived)
//   END, before the cover fades in:  PodiumSteps::FollowCamerasOff(game);
//
// The podium itself shows the closing camera when END is announced. Callbacks the
// podium calls later are dropped once the mode (and so this) is gone.
class PodiumSteps {
  public:
    // The loaded track's podium, shown; none on a track without one.
    void FindOnTrack();
    EndPodium* Podium() const;
    // Whether a place waits for that rank (false without a podium).
    bool HasPlaceFor(int rank) const;
    // Sends the rider (the game's rider: a player's or a ghost's; anything else stays
    // put) to the place of `rank` (-1: the mode's placement of it). onArrived runs when
    // it stands there, unless the mode has ended by then.
    bool SendToPodium(engine::Component& rider, int rank, std::function<void()> onArrived);
    // Every playing player's follow camera goes off (its object deactivated), so the
    // closing camera has the screen.
    static void FollowCamerasOff(const GameManager& game);

  private:
    engine::Ref<EndPodium> _podium;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace game
