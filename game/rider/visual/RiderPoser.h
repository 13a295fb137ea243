#pragma once

#include "engine/anim/AnimationController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/rider/visual/RiderModel.h"

namespace game {

// Poses a RiderModel every frame from the animation controller's pose
// channels, offsets from the rest pose:
//   "Body.crouch"   number 0..1: sinks the hips (the knees bend to keep the
//                   feet on the board)
//   "Body.rotation", "Torso.rotation", "Head.rotation", "ArmL.rotation",
//   "ArmR.rotation", "Board.rotation": rotations of those parts
// The legs follow by two-bone reach so the boots stay on the board whatever
// the hips and board do. Without a controller the model stands at rest in its
// riding crouch. After posing, the body is merged into its one mesh.
class RiderPoser : public engine::Component {
  public:
    void SetModel(RiderModel model) { _model = std::move(model); }
    const RiderModel& Model() const { return _model; }
    // None: the first controller on this object or above it, found at Start.
    void SetAnimation(engine::AnimationController* animation) { _animation = animation; }

    void Start() override;
    void LateUpdate(float dt) override;
    // Poses at once (tests, the first frame).
    void ApplyPose();

  private:
    void ReachLeg(int side);

    RiderModel _model;
    engine::Ref<engine::AnimationController> _animation;
};

}  // namespace game
