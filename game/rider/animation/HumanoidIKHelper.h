#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace game {

enum class Foot { left = 0, right = 1 };

// Where a rig should put a foot this pass, and how firmly (0 free .. 1 pinned).
struct FootGoal {
    engine::Vec3 position{0.0f};
    engine::Quat rotation = engine::kIdentityRotation;
    float weight = 0.0f;
};

// What a procedural rig offers an inverse-kinematics pass: foot goals it reaches
// for after posing the body.
class IFootIKRig {
  public:
    virtual ~IFootIKRig() = default;
    virtual void SetFootGoal(Foot foot, const FootGoal& goal) = 0;
};

// Pins the rider's feet to the bindings on the board: in every inverse-kinematics
// pass of the rig, a foot with a target reaches for the target's world position
// and rotation with full weight; each foot on its own.
class HumanoidIKHelper : public engine::Component {
  public:
    engine::Ref<engine::Transform> leftFootTarget;
    engine::Ref<engine::Transform> rightFootTarget;

    // The rig's inverse-kinematics pass calls this once per pose.
    void OnAnimatorIK(IFootIKRig& rig) const;
};

}  // namespace game
