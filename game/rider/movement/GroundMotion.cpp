/*
 * Computes single steps of the board's motion from the tuning, the current values and a time step.
 * The functions keep no state and return new values, so the caller stores the results and decides
 * the order of calls.
 */
#include "game/rider/movement/GroundMotion.h"

#include <cmath>

#include "engine/core/MathOps.h"

namespace game::GroundMotion {

using engine::Vec3;
namespace M = engine::MathOps;

float SteerRate(const PlayerControllerConfig& config, float currentRate, float turnInput, float boostRatio,
                float dt) {
    const float target = turnInput * M::Lerp(config.steerRotationTargetVelocity,
                                             config.steerRotationTargetVelocityBoosted, boostRatio);
    // Magnitudes are compared, not signs: going from 60 to a target of -30 uses the recover speed
    // although the turn reverses.
    const float rate = std::abs(target) > std::abs(currentRate) ? config.steerMaxAngleLerpSpeed
                                                                : config.steerMaxAngleLerpSpeedRecover;
    return M::Lerp(currentRate, target, dt * rate);
}

Vec3 DownhillPull(const PlayerControllerConfig& config, const Vec3& push, const Vec3& trackNormal,
                  float fixedDt) {
    // Tilt is 0 on level ground and 1 when the normal leans by groundNormalMaxAngle.
    const float tilt =
        M::InverseLerp(0.0f, config.groundNormalMaxAngle, M::Angle(trackNormal, engine::kVecUp));
    const float k = config.relativeTrackTiltContribution.Evaluate(tilt);
    // The curve is read at the share of base top speed, so 15 of 30 reads it at 0.5.
    // maxBaseHorizontalVelocity must not be 0.
    const float s = config.accelerationStrenghtPerVelocityValue.Evaluate(glm::length(push) /
                                                                         config.maxBaseHorizontalVelocity);
    Vec3 out = push;
    for (int axis : {0, 2}) {
        // With a normal x of 0.3, a push x of 5 takes the acceleration gain and -5 the
        // deceleration gain. The sign of the change comes from the normal in both cases.
        const float gain = trackNormal[axis] * push[axis] >= 0.0f ? config.trackTiltAcceletration
                                                                  : config.trackTiltDeceleration;
        out[axis] += fixedDt * k * s * trackNormal[axis] * gain;
    }
    return out;
}

CarveResult Carve(const PlayerControllerConfig& config, const Vec3& push, const engine::Quat& rotation,
                  float boostRatio, float fixedDt) {
    const Vec3 right = rotation * engine::kVecRight;
    const Vec3 forward = rotation * engine::kVecForward;
    const Vec3 up = rotation * engine::kVecUp;
    const float strength = M::Lerp(config.turnStrength, config.turnStrengthBoosted, boostRatio);
    CarveResult result;
    // This is the sine of the angle between board and motion, 0.5 at 30 degrees, taken before the
    // carve changes the push.
    result.dragValue = std::abs(glm::dot(right, M::SafeNormalize(push)));
    float x = glm::dot(push, right);
    const float y = glm::dot(push, up);
    const float z = glm::dot(push, forward);
    // Two reductions follow each other: x = 4 with strength 5 and a step of 0.02 drops to 3.6,
    // then the drag takes up to its own amount. MoveTowards stops at 0, so drag cannot reverse the
    // slide. The drag amount is per call, not scaled by fixedDt.
    x = M::MoveTowards(
        x - fixedDt * x * strength, 0.0f,
        config.perpendicularDragCoefficient * config.perpendicularDragCurve.Evaluate(result.dragValue));
    result.goofy = z < 0.0f;
    result.push = right * x + up * y + forward * z;
    return result;
}

float SpeedCap(const PlayerControllerConfig& config, bool railing, float slopeBoost, float bonusSpeed) {
    return config.maxBaseHorizontalVelocity + (railing ? config.boostExtraMaxVelocity : 0.0f) + slopeBoost +
           bonusSpeed;
}

// The curve's input is the slope angle over 90 degrees, so a 45 degree slope reads it at 0.5.
float SlopeBoostTarget(const PlayerControllerConfig& config, const Vec3& rayNormal) {
    return config.slopeHorizontalVelocity *
           config.boostSlopeHorizontalVelocityCurve.Evaluate(M::Angle(rayNormal, engine::kVecUp) / 90.0f);
}

}  // namespace game::GroundMotion
