/*
 * Turns the foot targets into full-weight goals for the rig.
 */
#include "game/rider/animation/HumanoidIKHelper.h"

#include "engine/core/Transform.h"

namespace game {

void HumanoidIKHelper::OnAnimatorIK(IFootIKRig& rig) const {
    const std::pair<Foot, const engine::Transform*> feet[] = {{Foot::left, leftFootTarget.Get()},
                                                              {Foot::right, rightFootTarget.Get()}};
    for (const auto& [foot, target] : feet) {
        // A foot without a target gets no goal from here, so the rig's handling of it is left
        // alone.
        if (target != nullptr) {
            rig.SetFootGoal(foot, FootGoal{target->Position(), target->Rotation(), 1.0f});
        }
    }
}

}  // namespace game
