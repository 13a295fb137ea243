/*
 * Turns one frame of ride state into a tilted model and a set of animation parameters. Step
 * advances the smoothed turn, stance and height first and then writes them to the controller,
 * while StepAirPose boils trick, pose and input down to one integer and runs the countdown that
 * keeps a shrug on screen. The static functions hold no state between calls.
 */
#include "game/rider/animation/RiderAnimationDrive.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/MathOps.h"
#include "engine/core/Transform.h"
#include "game/rider/RiderSetup.h"
#include "game/rider/animation/TrickStyle.h"
#include "game/rider/config/PlayerControllerConfig.h"
#include "game/rider/tricks/PoseConfig.h"
#include "game/rider/tricks/TrickConfig.h"

namespace game {

using engine::Vec3;
namespace M = engine::MathOps;

namespace {

Vec3 Flat(const Vec3& v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

void RiderAnimationDrive::SetFlag(const RiderSetup& rider, std::string_view name, bool value) {
    if (engine::AnimationController* anim = rider.geoAnim.Get()) {
        anim->SetFlag(name, value);
    }
}

void RiderAnimationDrive::SetInteger(const RiderSetup& rider, std::string_view name, int value) {
    if (engine::AnimationController* anim = rider.geoAnim.Get()) {
        anim->SetInteger(name, value);
    }
}

float RiderAnimationDrive::VerticalValue(const RiderSetup& rider, float verticalVelocity) {
    const PlayerControllerConfig& c = rider.Config();
    // The two speeds are the ends of the scale, so zero velocity need not give 0: with ends of -20
    // and 10, a velocity of -5 lies halfway and gives 0, while 0 gives about 0.33.
    return M::Lerp(
        -1.0f, 1.0f,
        M::InverseLerp(c.maxFallSpeed * rider.animVerticalFallReduction, c.jumpVelocity, verticalVelocity));
}

void RiderAnimationDrive::OrientModel(const RiderSetup& rider, const engine::Transform& body,
                                      const Vec3& trackNormal) {
    engine::Transform* model = rider.geometryRoot.Get();
    if (model == nullptr) {
        return;
    }
    const Vec3 flatRight = M::SafeNormalize(Flat(body.Right()));
    // A normal of (0, 1, 0) and a right of (1, 0, 0) give (0, 0, 1), the forward that lies in the
    // slope. The product vanishes when the normal runs along the flat right, and then there is no
    // direction to look along.
    const Vec3 f = glm::cross(trackNormal, -flatRight);
    if (glm::dot(f, f) > 1e-12f) {
        model->SetRotation(M::Look(f, trackNormal));
    } else {
        model->SetLocalRotation(engine::kIdentityRotation);
    }
}

void RiderAnimationDrive::Step(const RiderSetup& rider, const engine::Transform& body, const Frame& frame,
                               float dt) {
    const Vec3 flatRight = M::SafeNormalize(Flat(body.Right()));
    // Smoothing comes before the controller check, so these values keep moving for a rider without
    // a controller.
    _animTurnValue = M::Lerp(
        _animTurnValue,
        glm::dot(M::SafeNormalize(Flat(frame.horizontalPush)), flatRight) * rider.animTurnValueMultiplier,
        dt * rider.animTurnValueLerpSpeed);
    _goofyWeight = M::Lerp(_goofyWeight, frame.goofy ? 1.0f : 0.0f, dt * rider.animGoofyWeightLerpSpeed);
    _animGroundHeight =
        M::SmoothDamp(_animGroundHeight, M::Clamp01(frame.groundHeight / rider.animMinimumPoseHeight),
                      _animGroundHeightVel, rider.animGroundDistanceDampTime, dt);
    engine::AnimationController* anim = rider.geoAnim.Get();
    if (anim == nullptr) {
        return;
    }
    if (anim->LayerCount() > 3) {
        anim->SetLayerWeight(2, _goofyWeight);
        // Stance splits the boost between layers 1 and 3: a boost of 0.8 at goofy weight 0.25
        // gives 0.6 and 0.2, which add up to the boost again.
        anim->SetLayerWeight(1, frame.boostRatio * (1.0f - _goofyWeight));
        anim->SetLayerWeight(3, frame.boostRatio * _goofyWeight);
    }
    anim->SetFlag("IsGrounded", frame.grounded || frame.railing || frame.movementDisabled);
    anim->SetFlag("IsRailing", frame.railing || frame.railAssist);
    anim->SetNumber("Ballance", frame.railBalance);
    anim->SetNumber("Turn", -_animTurnValue);
    anim->SetNumber("VerticalSpeed", VerticalValue(rider, frame.verticalVelocity));
    anim->SetNumber("HorizontalSpeed", frame.horizontalSpeedValue);
    anim->SetNumber("GroundHeight", _animGroundHeight);
}

bool RiderAnimationDrive::StepAirPose(const RiderSetup& rider, float dt, const TrickConfig* trick,
                                      const PoseConfig* pose, bool trickInput, bool grounded,
                                      bool longInAir) {
    if (pose != nullptr || trick != nullptr) {
        _noTrickShrugRemainingTime = 0.0f;
    } else if (_noTrickShrugRemainingTime > 0.0f) {
        // Returning here leaves AirPose at -1 until the time has run out, even if the input is
        // released meanwhile.
        _noTrickShrugRemainingTime -= dt;
        return false;
    }
    int shown = 0;
    if (!trickInput || grounded) {
        // Without the input a held pose waits for longInAir, so a short hop keeps showing 0.
        shown = pose != nullptr && longInAir ? pose->poseData.animatorPoseId : 0;
    } else if (pose != nullptr) {
        shown = pose->poseData.animatorPoseId;
    } else {
        shown = trick != nullptr ? -2 : -1;
    }
    _airPose = shown;
    if (trick != nullptr) {
        // The body shape of the held trick (a ghost's trick comes from its recording).
        SetInteger(rider, "TrickStyle", static_cast<int>(TrickStyleOf(trick->trickData)));
    }
    SetInteger(rider, "AirPose", shown);
    if (shown == -1) {
        _noTrickShrugRemainingTime = rider.noTrickShrugTime;
        return true;
    }
    return false;
}

}  // namespace game
