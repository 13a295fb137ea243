#pragma once

#include "engine/core/Event.h"

namespace game {

class AirPlayer;

// A racing mode that sends its finishers to the track's end podium. Its finished
// players see their finish panel only once their rider stands on its place, so the
// screens wait for this event instead of the finish itself (callers test for it at
// run time, as for the capabilities of game/core/ModeCapabilities.h).
class IModeWithPodium {
  public:
    virtual ~IModeWithPodium() = default;

    // A finished player's rider has arrived where its race ends: its podium place,
    // or, with no place for it (a rank beyond the podium, a track without one), the
    // finish. The player and its placement.
    engine::Event<AirPlayer&, int> OnPlayerArrivedAtEnd;
};

}  // namespace game
