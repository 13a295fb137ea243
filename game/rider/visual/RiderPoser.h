#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/rider/visual/RiderModel.h"

namespace game {

// Poses a RiderModel every frame from the animation controller's pose
// channels, offsets from the rest pose:
//   "Body.crouch"   number 0..1: sinks the hips (the knees bend to keep the
//                   feet on the board)
//   "Board.lift"    number (metres): pulls the board up toward the hips (a tuck
//                   in the air, a hop)
//   "Body.offset"   vector, in hip heights (-0.5..0.5 each way): moves the hips
//                   (sitting back on a chair)
//   "Body.rotation", "Torso.rotation", "Head.rotation", "ArmL.rotation",
//   "ArmR.rotation", "Board.rotation": rotations of those parts
//   "Root.rotation", "Root.offset": the whole rider about the board's base
//                   (falls)
// The legs follow by two-bone reach so the boots stay on the board whatever
// the hips and board do. Without a controller the model stands at rest in its
// riding crouch. The body is merged into its one mesh only when the pose has
// changed since the last merge, so a rider holding still costs nothing.
class RiderPoser : public engine::Component {
  public:
    void SetModel(RiderModel model) { _model = std::move(model); }
    const RiderModel& Model() const { return _model; }
    // None: the first controller on this object or above it, found at Start.
    void SetAnimation(engine::AnimationController* animation) { _animation = animation; }

    // Redraws the model when its rider's board or colour changes (PlayerController's
    // OnLooksChanged): the look is the palette's for the character and the names of the
    // rider's chosen colour and board. Set before Start.
    void FollowLooks(std::shared_ptr<const RiderPalette> palette, std::string character, std::string skin,
                     std::string board);
    // Redraws the model in the palette's look for these names (kept when empty).
    void Restyle(const std::string& skin, const std::string& board);

    void Start() override;
    void LateUpdate(float dt) override;
    // Poses at once (tests, the first frame); true when the pose changed and
    // the body was merged again.
    bool ApplyPose();
    // How many times the body was merged (for tests and measurements).
    int MergeCount() const { return _merges; }

    // The channel values a pose is made of.
    struct PoseInputs {
        float crouch = 0.0f;
        float lift = 0.0f;
        engine::Vec3 bodyOffset{0.0f};
        engine::Vec3 rootOffset{0.0f};
        engine::Quat root = engine::kIdentityRotation;
        std::array<engine::Quat, 6> rotations{};

        bool NearlyEquals(const PoseInputs& other) const;
    };

  private:
    PoseInputs ReadInputs() const;
    void ReachLeg(int side);

    RiderModel _model;
    engine::Ref<engine::AnimationController> _animation;
    std::shared_ptr<const RiderPalette> _palette;
    std::string _character, _skin, _board;
    engine::Subscription _looksSub;
    PoseInputs _applied;
    bool _posed = false;
    int _merges = 0;
};

}  // namespace game
