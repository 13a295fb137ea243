#pragma once

#include "game/ghosts/GhostData.h"
#include "game/ghosts/GhostPlayback.h"

namespace game {

// What applying one sample tells the ghost's owner.
struct GhostSampleOutcome {
    bool lapEnded = false;  // the sample cleared the seat flag while seated: a lap transfer ended
};

// Replays one sample's flags into a ghost rider, in the order the rider's state
// needs them: stance, rail and ground first (landing uses the heading), then the
// inputs, the seat, a fall, the trick and pose held, the fade and the charge.
//
// Rider needs: SetIsGoofy, SetIsRailing, SetIsGrounded, SetJumpInput, SetTrickInput,
// SetBoostInput, SetTurnInput, Seated, SetSeated, FallAndTumble, SetHasFailedLanding,
// SetCurrentPose(poses.GetPoseFromId(id)), SetCurrentTrick(...), SetVisibility(bool)
// and SetGhostCharged() (the bonus read-outs show full charge from then on).
template <class Rider, class Tricks, class Poses>
GhostSampleOutcome ApplyGhostSample(Rider& rider, const GhostData::Snapshot& sample, const Tricks& tricks,
                                    const Poses& poses) {
    GhostSampleOutcome outcome;
    const GhostSampleInputs inputs = GhostSampleInputs::Of(sample);
    rider.SetIsGoofy(sample.IsGoofy());
    rider.SetIsRailing(sample.IsRailing());
    rider.SetIsGrounded(sample.IsGrounded());
    rider.SetJumpInput(inputs.jump);
    rider.SetTrickInput(inputs.trick);
    rider.SetBoostInput(inputs.boost);
    rider.SetTurnInput(inputs.turn);
    outcome.lapEnded = !sample.IsSeated() && rider.Seated();
    rider.SetSeated(sample.IsSeated());
    if (sample.IsFailing()) {
        rider.FallAndTumble();
    }
    rider.SetHasFailedLanding(sample.IsFailing());
    rider.SetCurrentPose(poses.GetPoseFromId(sample.poseId));
    rider.SetCurrentTrick(tricks.GetTrickFromId(sample.trickId));
    if (!sample.IsMovementDisabled()) {
        rider.SetVisibility(!rider.Seated());
    }
    if (sample.HasBonus()) {
        rider.SetGhostCharged();
    }
    return outcome;
}

}  // namespace game
