/*
 * Judges whether a touchdown is safe. Exemptions come first, then sideways speed, then tilt, and
 * the first rule that decides sets the reason.
 */
#include "game/rider/air/LandingJudge.h"

#include <cmath>

#include "engine/core/MathOps.h"

namespace game {

namespace M = engine::MathOps;

bool JudgeLanding(const PlayerControllerConfig& config, const LandingSituation& s,
                  FailedLandingReason& reason) {
    reason = FailedLandingReason::immuneToFalling;
    if (s.movementDisabled || s.sinceJump < config.jumpSafeNotGroundedTime ||
        s.sinceGrounded < config.groundReleaseSafeExtraTime) {
        return true;
    }
    reason = FailedLandingReason::none;
    // On a rail only the tilt counts.
    if (!s.railing) {
        const engine::Vec3 flat{s.bodyVelocity.x, 0.0f, s.bodyVelocity.z};
        const float speed = glm::length(flat);
        const engine::Vec3 right = s.boardRotation * engine::kVecRight;
        const float across = std::abs(glm::dot(right, M::SafeNormalize(flat)));
        const float allowed =
            config.landSafeLateralVelocityMax *
            config.landSafeLateralVelocityCurve.Evaluate(speed / config.maxBaseHorizontalVelocity);
        // Sliding at 10 with the board's right axis 60 degrees off the travel gives across 0.5, so
        // 5 is compared with the limit.
        if (across * speed > allowed) {
            reason = FailedLandingReason::highLateralSpeed;
            return false;
        }
    }
    const engine::Vec3 up = s.boardRotation * engine::kVecUp;
    const engine::Vec3 forward = s.boardRotation * engine::kVecForward;
    // The axis is leaned from up toward the nose before measuring, so nose-up and nose-down tilts
    // are not tolerated equally.
    const engine::Vec3 axis = M::RotateTowards(up, forward, config.landSlopeFwdOffsetAngle);
    if (M::Angle(axis, s.trackNormal) > config.landSlopeMaxVerticalAngle) {
        reason = FailedLandingReason::boardVerticalAngle;
        return false;
    }
    return true;
}

}  // namespace game
