#include "game/ghosts/GhostSampleCues.h"

namespace game {

namespace {

bool OnBoard(const GhostData::Snapshot& sample) {
    return sample.IsGrounded() || sample.IsRailing();
}

}  // namespace

GhostSampleCues GhostSampleCues::Between(const GhostData::Snapshot& previous,
                                         const GhostData::Snapshot& current) {
    GhostSampleCues cues;
    cues.fell = current.IsFailing() && !previous.IsFailing();
    const bool leftTheSnow = OnBoard(previous) && !OnBoard(current);
    const bool letGo = previous.IsJumping() && !current.IsJumping();
    // A rider held still or lying does not jump (a lift takes it off the snow).
    const bool free =
        !previous.IsMovementDisabled() && !current.IsMovementDisabled() && !previous.IsFailing();
    cues.jump = leftTheSnow && letGo && free;
    cues.landed = !OnBoard(previous) && OnBoard(current) && !cues.fell;
    return cues;
}

}  // namespace game
