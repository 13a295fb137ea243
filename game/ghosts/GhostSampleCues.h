#pragma once

#include "game/ghosts/GhostData.h"

namespace game {

// What a ghost shows of its rider's moves as one replayed sample follows another. The rider's
// jump and landing events are not recorded; the flags tell them: a jump where the board leaves
// the snow or a rail as the jump button is let go, a safe touchdown where it meets them again,
// a fall where the rider starts failing.
struct GhostSampleCues {
    bool jump = false;
    bool landed = false;  // a touchdown that did not throw the rider
    bool fell = false;    // a failed landing

    static GhostSampleCues Between(const GhostData::Snapshot& previous, const GhostData::Snapshot& current);
};

}  // namespace game
