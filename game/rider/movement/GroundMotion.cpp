/*
 * Works out one physics step of a rider's motion on snow from the tuning, the slope and the
 * board's pose. The free functions keep no state; SlopeSettle alone carries timers between steps.
 * OffFallLine measures the board against the slope for both Carve, which fades its grip by the
 * angle, and SlopeSettleRate, which turns the board by it. Glance restarts the hold timer that
 * Step reads, so a running glance silences the slope's own turn.
 */
#include "game/rider/movement/GroundMotion.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/MathOps.h"

namespace game::GroundMotion {

using engine::Vec3;
namespace M = engine::MathOps;

float SteerRate(const PlayerControllerConfig& config, float currentRate, float turnInput, float boostRatio,
                float dt) {
    const float target = turnInput * M::Lerp(config.steerRotationTargetVelocity,
                                             config.steerRotationTargetVelocityBoosted, boostRatio);
    // Sizes are compared, not signs: going from 40 to a target of -60 counts as growing, while a
    // released stick has target 0 and takes the recover speed.
    const float rate = std::abs(target) > std::abs(currentRate) ? config.steerMaxAngleLerpSpeed
                                                                : config.steerMaxAngleLerpSpeedRecover;
    return M::Lerp(currentRate, target, dt * rate);
}

Vec3 DownhillPull(const PlayerControllerConfig& config, const Vec3& push, const Vec3& trackNormal,
                  float fixedDt) {
    const float tilt =
        M::InverseLerp(0.0f, config.groundNormalMaxAngle, M::Angle(trackNormal, engine::kVecUp));
    const float k = config.relativeTrackTiltContribution.Evaluate(tilt);
    const float s = config.accelerationStrenghtPerVelocityValue.Evaluate(glm::length(push) /
                                                                         config.maxBaseHorizontalVelocity);
    Vec3 out = push;
    for (int axis : {0, 2}) {
        // World x and z are judged apart, so one axis can take the acceleration gain while the
        // other brakes. A normal x of 0.3 with a push x of -2 gives -0.6, hence the deceleration
        // gain.
        const float gain = trackNormal[axis] * push[axis] >= 0.0f ? config.trackTiltAcceletration
                                                                  : config.trackTiltDeceleration;
        out[axis] += fixedDt * k * s * trackNormal[axis] * gain;
    }
    return out;
}

namespace {

// Degrees between the board's way of travel and `wayDown` (flat; the fall line of the snow when zero);
// none on flat snow.
std::optional<float> OffFallLine(const PlayerControllerConfig& config, const engine::Quat& rotation,
                                 bool goofy, const Vec3& trackNormal, float* tilt = nullptr,
                                 const Vec3& wayDown = Vec3(0.0f)) {
    const Vec3 fallLine =
        glm::dot(wayDown, wayDown) > 1e-8f ? wayDown : Vec3(trackNormal.x, 0.0f, trackNormal.z);
    const float settle = config.slopeSettleTiltCurve.Evaluate(M::Angle(trackNormal, engine::kVecUp));
    if (tilt != nullptr) {
        *tilt = std::clamp(settle, 0.0f, 1.0f);
    }
    // The curve can count a slight tilt as flat, and a fall line of almost no length has no
    // direction to measure against.
    if (settle <= 0.0f || glm::dot(fallLine, fallLine) < 1e-8f) {
        return std::nullopt;
    }
    Vec3 travel = rotation * engine::kVecForward * (goofy ? -1.0f : 1.0f);
    travel.y = 0.0f;
    return M::SignedAngle(travel, fallLine, engine::kVecUp);
}

}  // namespace

CarveResult Carve(const PlayerControllerConfig& config, const Vec3& push, const engine::Quat& rotation,
                  float boostRatio, float fixedDt, const Vec3& trackNormal, bool steering) {
    const Vec3 right = rotation * engine::kVecRight;
    const Vec3 forward = rotation * engine::kVecForward;
    const Vec3 up = rotation * engine::kVecUp;
    const float strength = M::Lerp(config.turnStrength, config.turnStrengthBoosted, boostRatio);
    CarveResult result;
    result.dragValue = std::abs(glm::dot(right, M::SafeNormalize(push)));
    float x = glm::dot(push, right);
    const float y = glm::dot(push, up);
    const float z = glm::dot(push, forward);
    // The turn strength takes a share of x scaled by the step time, then the drag takes an amount
    // per step. MoveTowards stops at 0, so the drag cannot reverse the sideways motion.
    const float kept = M::MoveTowards(
        x - fixedDt * x * strength, 0.0f,
        config.perpendicularDragCoefficient * config.perpendicularDragCurve.Evaluate(result.dragValue));
    // The gripped share of what the sideways motion lost goes on along the board (speed kept).
    float grip = std::clamp(config.carveGripCurve.Evaluate(result.dragValue), 0.0f, 1.0f);
    if (steering) {
        if (const std::optional<float> off = OffFallLine(config, rotation, z < 0.0f, trackNormal)) {
            grip *= std::clamp(config.carveCrossSlopeGripCurve.Evaluate(std::abs(*off)), 0.0f, 1.0f);
        }
    }
    // Speeds at right angles add by their squares. With x 3, z 4 and kept 2, full grip moves 9 - 4
    // = 5 over: along becomes sqrt(21), about 4.58, and the flat speed stays 5. Without grip along
    // stays 4 and the speed drops to about 4.47.
    const float redirected = grip * (x * x - kept * kept);
    const float along = std::sqrt(z * z + std::max(redirected, 0.0f));
    result.goofy = z < 0.0f;
    // The root loses the sign of z, so it is put back here; otherwise a rider moving tail first
    // would be thrown forward.
    result.push = right * kept + up * y + forward * (result.goofy ? -along : along);
    return result;
}

float SlopeSettleRate(const PlayerControllerConfig& config, const engine::Quat& rotation, bool goofy,
                      const Vec3& trackNormal, const Vec3& wayDown) {
    float tilt = 0.0f;
    const std::optional<float> off = OffFallLine(config, rotation, goofy, trackNormal, &tilt, wayDown);
    if (!off) {
        return 0.0f;
    }
    const float rate = std::max(config.slopeSettleCurve.Evaluate(std::abs(*off)), 0.0f);
    // The curve gives only a size and the angle's sign gives the way to turn: -30 degrees with a
    // curve value of 90 and a tilt of 0.5 gives -45 degrees per second.
    return (*off < 0.0f ? -rate : rate) * tilt;
}

// Low speed overrides the steering delay but not the hold after a glance. Both timers start at a
// huge value, so a new rider counts as long since steered and held.
float SlopeSettle::Step(const PlayerControllerConfig& config, bool steering, float speed,
                        const engine::Quat& rotation, bool goofy, const Vec3& trackNormal,
                        const Vec3& wayDown, float fixedDt) {
    _sinceSteered = steering ? 0.0f : _sinceSteered + fixedDt;
    _sinceHeld += fixedDt;
    // Too slow for the edge to hold, the slope turns the board whatever the rider does.
    if ((_sinceSteered < config.slopeSettleDelay && speed >= config.slopeSettleEdgeSpeed) ||
        _sinceHeld < config.slopeSettleDelay) {
        return 0.0f;
    }
    return SlopeSettleRate(config, rotation, goofy, trackNormal, wayDown);
}

float SlopeSettle::Glance(const PlayerControllerConfig& config, const Vec3& pushed, const Vec3& moved,
                          bool wasOnSnow, Vec3& push, const engine::Quat& rotation, bool goofy,
                          const Vec3& trackNormal, float fixedDt) {
    _onSnow = wasOnSnow ? _onSnow + fixedDt : 0.0f;
    const GlanceResult glance = _onSnow > c_settledTime
                                    ? GlanceOff(config, pushed, moved, rotation, goofy, trackNormal)
                                    : GlanceResult{};
    push += glance.slide;
    if (glance.glanced) {
        _glanceAlong = glance.along;
        _glanceLeft = c_glanceTime;
    }
    if (_glanceLeft <= 0.0f || fixedDt <= 0.0f) {
        return 0.0f;
    }
    _glanceLeft -= fixedDt;
    // Reset in each step of the glance, so the slope's delay runs from its last step, not its
    // first.
    _sinceHeld = 0.0f;
    Vec3 travel = rotation * engine::kVecForward * (goofy ? -1.0f : 1.0f);
    travel.y = 0.0f;
    const float off = M::SignedAngle(travel, _glanceAlong, engine::kVecUp);
    // Dividing by the step closes the whole angle at once without overshoot: 3 degrees in 0.02 s
    // asks for 150 degrees per second, which the clamp then limits. obstacleGlanceSpeed must not
    // be negative, or the bounds cross.
    return std::clamp(off / fixedDt, -config.obstacleGlanceSpeed, config.obstacleGlanceSpeed);
}

GlanceResult GlanceOff(const PlayerControllerConfig& config, const Vec3& pushed, const Vec3& moved,
                       const engine::Quat& rotation, bool goofy, const Vec3& trackNormal) {
    // A push of 10 that leaves 4 glances; one that leaves exactly 5 does not.
    constexpr float c_blockedShare = 0.5f;
    const Vec3 push(pushed.x, 0.0f, pushed.z);
    const float size = glm::length(push);
    const Vec3 slid(moved.x, 0.0f, moved.z);
    // Stopped short, not merely turned aside (a bump from another rider turns the motion and keeps it).
    if (size < 1e-3f || glm::length(slid) >= c_blockedShare * size) {
        return {};
    }
    const Vec3 way = push / size;
    const Vec3 aside = slid - way * glm::dot(slid, way);
    float side = 0.0f;
    if (glm::dot(aside, aside) > 1e-10f) {
        side = M::SignedAngle(way, aside, engine::kVecUp);
    } else {
        // With no sideways slip to go by, the fall line picks the side; an angle of 0 counts as
        // positive.
        Vec3 travel = rotation * engine::kVecForward * (goofy ? -1.0f : 1.0f);
        travel.y = 0.0f;
        side = M::SignedAngle(travel, Vec3(trackNormal.x, 0.0f, trackNormal.z), engine::kVecUp);
    }
    const float sign = side < 0.0f ? -1.0f : 1.0f;
    // The obstacle took `taken`; its face runs across that, and the slide goes along it on `side`.
    const Vec3 taken = push - slid;
    const float lost = glm::length(taken);
    // Up crossed with the flat loss gives a flat unit vector along the face. A push of (0, 0, 10)
    // that left (2, 0, 0) lost (-2, 0, 10), so the face is (10, 0, 2) / 10.2, and an
    // obstacleGlanceKeep of 0.5 gives a slide of (5, 0, 1).
    const Vec3 face =
        lost > 1e-6f ? glm::cross(engine::kVecUp, taken / lost) : glm::cross(engine::kVecUp, way);
    // The face runs two ways; this takes the one on the same side of the push as the slip.
    const Vec3 along = M::SignedAngle(way, face, engine::kVecUp) * sign >= 0.0f ? face : -face;
    return {true, along, along * lost * config.obstacleGlanceKeep};
}

float SpeedCap(const PlayerControllerConfig& config, bool railing, float slopeBoost, float bonusSpeed) {
    return config.maxBaseHorizontalVelocity + (railing ? config.boostExtraMaxVelocity : 0.0f) + slopeBoost +
           bonusSpeed;
}

float SlopeBoostTarget(const PlayerControllerConfig& config, const Vec3& rayNormal) {
    // The curve is read over a quarter turn, so a 45 degree slope samples it at 0.5.
    return config.slopeHorizontalVelocity *
           config.boostSlopeHorizontalVelocityCurve.Evaluate(M::Angle(rayNormal, engine::kVecUp) / 90.0f);
}

}  // namespace game::GroundMotion
