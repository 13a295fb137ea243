/*
 * Fills the rider's tuning from one JSON object and reports values the rider cannot work with.
 * ReadConfig passes a single StrictConfigReader through four group readers, so the names they ask
 * for collect in one list, and Finish then compares the object with that list. CheckWorkingValues
 * comes last because it judges the filled config, including one limit that depends on another
 * field. Problems are recorded on the reader and do not stop the sequence, so one pass can report
 * several of them.
 */
#include "game/rider/config/PlayerControllerConfig.h"

#include <algorithm>

#include "engine/assets/ConfigFile.h"
#include "game/rider/config/StrictConfigReader.h"

namespace game {

namespace {

// The groups exist only in code: the JSON object is flat, and each Require both notes the name and
// reads the value. A field added to the struct needs a line in one of these readers too, or Finish
// reports its member as unknown.
void ReadSpeed(StrictConfigReader& fields, PlayerControllerConfig& c) {
    fields.Require("maxBaseHorizontalVelocity", c.maxBaseHorizontalVelocity)
        .Require("slopeHorizontalVelocity", c.slopeHorizontalVelocity)
        .Require("boostSlopeHorizontalVelocityCurve", c.boostSlopeHorizontalVelocityCurve)
        .Require("boostExtraMaxVelocity", c.boostExtraMaxVelocity)
        .Require("boostExtraMaxAcceleration", c.boostExtraMaxAcceleration)
        .Require("gravityJumping", c.gravityJumping)
        .Require("gravityFalling", c.gravityFalling)
        .Require("maxFallSpeed", c.maxFallSpeed)
        .Require("bonusVelocityPerChargeLevel", c.bonusVelocityPerChargeLevel)
        .Require("maxBonusChargeLevel", c.maxBonusChargeLevel)
        .Require("bonusSpeedAcceleration", c.bonusSpeedAcceleration)
        .Require("maxBonusSpeed", c.maxBonusSpeed)
        .Require("bonusSpeedChargeDecay", c.bonusSpeedChargeDecay)
        .Require("steerRotationTargetVelocity", c.steerRotationTargetVelocity)
        .Require("steerRotationTargetVelocityBoosted", c.steerRotationTargetVelocityBoosted)
        .Require("steerMaxAngleLerpSpeed", c.steerMaxAngleLerpSpeed)
        .Require("steerMaxAngleLerpSpeedRecover", c.steerMaxAngleLerpSpeedRecover);
}

// The defaults in the struct do not stand in for absent members here. A file without
// "jumpVelocity" is reported even though the struct starts it at 15.
void ReadAir(StrictConfigReader& fields, PlayerControllerConfig& c) {
    fields.Require("jumpForceCurve", c.jumpForceCurve)
        .Require("jumpVelocity", c.jumpVelocity)
        .Require("lateralAirAcceleration", c.lateralAirAcceleration)
        .Require("failDuration", c.failDuration)
        .Require("failPoseTransitionTime", c.failPoseTransitionTime)
        .Require("failSlowdownSpeed", c.failSlowdownSpeed)
        .Require("landSafeLateralVelocityCurve", c.landSafeLateralVelocityCurve)
        .Require("landSafeLateralVelocityMax", c.landSafeLateralVelocityMax)
        .Require("landSlopeMaxVerticalAngle", c.landSlopeMaxVerticalAngle)
        .Require("landSlopeFwdOffsetAngle", c.landSlopeFwdOffsetAngle)
        .Require("poseTransitionOutTime", c.poseTransitionOutTime)
        .Require("poseTransitionMaxSpeed", c.poseTransitionMaxSpeed)
        .Require("spinRecoverAcceleration", c.spinRecoverAcceleration)
        .Require("defaultYSpinSpeed", c.defaultYSpinSpeed)
        .Require("airSpinMinCoolnessPerHalfRotation", c.airSpinMinCoolnessPerHalfRotation);
}

// The quoted names are the file format, unusual spellings such as "trackTiltAcceletration"
// included. Changing a string without the data file gives two problems: the new name is missing
// and the old one is unknown.
void ReadGround(StrictConfigReader& fields, PlayerControllerConfig& c) {
    fields.Require("maxRayToGroundDistance", c.maxRayToGroundDistance)
        .Require("maxGroundedDistance", c.maxGroundedDistance)
        .Require("groundNormalLerpSpeed", c.groundNormalLerpSpeed)
        .Require("groundNormalMaxAngle", c.groundNormalMaxAngle)
        .Require("relativeTrackTiltContribution", c.relativeTrackTiltContribution)
        .Require("accelerationStrenghtPerVelocityValue", c.accelerationStrenghtPerVelocityValue)
        .Require("trackTiltAcceletration", c.trackTiltAcceletration)
        .Require("trackTiltDeceleration", c.trackTiltDeceleration)
        .Require("perpendicularDragCurve", c.perpendicularDragCurve)
        .Require("perpendicularDragCoefficient", c.perpendicularDragCoefficient)
        .Require("turnStrength", c.turnStrength)
        .Require("turnStrengthBoosted", c.turnStrengthBoosted)
        .Require("carveGripCurve", c.carveGripCurve)
        .Require("carveCrossSlopeGripCurve", c.carveCrossSlopeGripCurve)
        .Require("slopeSettleCurve", c.slopeSettleCurve)
        .Require("slopeSettleDelay", c.slopeSettleDelay)
        .Require("slopeSettleEdgeSpeed", c.slopeSettleEdgeSpeed)
        .Require("slopeSettleTiltCurve", c.slopeSettleTiltCurve)
        .Require("obstacleGlanceSpeed", c.obstacleGlanceSpeed)
        .Require("obstacleGlanceKeep", c.obstacleGlanceKeep);
}

// Takes the two grace times along with the rail values.
void ReadRails(StrictConfigReader& fields, PlayerControllerConfig& c) {
    fields.Require("railAssistDistance", c.railAssistDistance)
        .Require("railBallanceNoisePowerCurve", c.railBallanceNoisePowerCurve)
        .Require("railBallanceNoiseFrequencyCurve", c.railBallanceNoiseFrequencyCurve)
        .Require("railBallancePlayerInputStrenght", c.railBallancePlayerInputStrenght)
        .Require("railBallanceTimeSmoothing", c.railBallanceTimeSmoothing)
        .Require("railAssistWidth", c.railAssistWidth)
        .Require("railAssistSpeed", c.railAssistSpeed)
        .Require("railAssistCurve", c.railAssistCurve)
        .Require("railDangerCoolnessMultiplierCurve", c.railDangerCoolnessMultiplierCurve)
        .Require("railCoolnessPerSecond", c.railCoolnessPerSecond)
        .Require("jumpSafeNotGroundedTime", c.jumpSafeNotGroundedTime)
        .Require("groundReleaseSafeExtraTime", c.groundReleaseSafeExtraTime);
}

// The smallest value of a curve over its keys and between them.
float LowestValue(const engine::Curve& curve) {
    // Starts from a value the curve really takes. Starting from 0 would make every positive curve
    // look as if it touched 0 and fail the caller's check.
    float low = curve.Evaluate(curve.StartTime());
    // Keys are compared exactly, because a narrow dip at a key can fall between two of the samples
    // below.
    for (const engine::Keyframe& key : curve.Keys()) {
        low = std::min(low, key.value);
    }
    // A smooth curve can swing below both neighbouring keys, so the stretches between them are
    // sampled as well. The loop includes i = 64, which gives 65 samples with both ends among them.
    constexpr int c_samples = 64;
    for (int i = 0; i <= c_samples; ++i) {
        // For a curve from 0 to 2, i = 16 gives t = 0.5 and i = 64 gives 2. A curve whose start
        // and end coincide just samples the same point again, as nothing divides by its length.
        float t =
            curve.StartTime() + (curve.EndTime() - curve.StartTime()) * static_cast<float>(i) / c_samples;
        low = std::min(low, curve.Evaluate(t));
    }
    return low;
}

// Values the rider divides by, smooths over or relies on for its direction.
void CheckWorkingValues(const engine::ConfigReader& r, const PlayerControllerConfig& c) {
    // Speed ratios divide by this cap, so 0 is refused. The extra slope cap below may be 0, which
    // simply adds nothing.
    CheckAbove(r, "maxBaseHorizontalVelocity", c.maxBaseHorizontalVelocity, 0.0f);
    CheckAtLeast(r, "slopeHorizontalVelocity", c.slopeHorizontalVelocity, 0.0f);
    // The jump curve is read at boost charge over this value, so it is a divisor too.
    CheckAbove(r, "boostExtraMaxVelocity", c.boostExtraMaxVelocity, 0.0f);
    CheckAbove(r, "boostExtraMaxAcceleration", c.boostExtraMaxAcceleration, 0.0f);
    // These three are signed along up and must be negative. The struct's own defaults of 10, 10
    // and 30 would fail, so the file has to supply values such as -20.
    CheckBelow(r, "gravityJumping", c.gravityJumping, 0.0f);
    CheckBelow(r, "gravityFalling", c.gravityFalling, 0.0f);
    CheckBelow(r, "maxFallSpeed", c.maxFallSpeed, 0.0f);
    // Divisor of the charge ratio: a charge of 25 with a maximum of 100 reads the bonus curve at
    // 0.25.
    CheckAbove(r, "maxBonusChargeLevel", c.maxBonusChargeLevel, 0.0f);
    CheckAtLeast(r, "bonusSpeedChargeDecay", c.bonusSpeedChargeDecay, 0.0f);
    CheckAbove(r, "jumpVelocity", c.jumpVelocity, 0.0f);
    CheckAtLeast(r, "failDuration", c.failDuration, 0.0f);
    CheckAbove(r, "failPoseTransitionTime", c.failPoseTransitionTime, 0.0f);
    CheckAbove(r, "poseTransitionOutTime", c.poseTransitionOutTime, 0.0f);
    CheckAbove(r, "spinRecoverAcceleration", c.spinRecoverAcceleration, 0.0f);
    CheckAbove(r, "maxGroundedDistance", c.maxGroundedDistance, 0.0f);
    // The limit is another field: the ray must reach beyond the distance that still counts as
    // grounded. 30 against 5 passes, 5 against 5 does not.
    CheckAbove(r, "maxRayToGroundDistance", c.maxRayToGroundDistance, c.maxGroundedDistance);
    // Two checks make the range above 0 and up to 90 degrees. The lower one protects the tilt
    // ratio: a tilt of 15 with a maximum of 30 reads its curve at 0.5.
    CheckAbove(r, "groundNormalMaxAngle", c.groundNormalMaxAngle, 0.0f);
    CheckAtMost(r, "groundNormalMaxAngle", c.groundNormalMaxAngle, 90.0f);
    CheckAtLeast(r, "perpendicularDragCoefficient", c.perpendicularDragCoefficient, 0.0f);
    CheckAtLeast(r, "slopeSettleDelay", c.slopeSettleDelay, 0.0f);
    CheckAtLeast(r, "slopeSettleEdgeSpeed", c.slopeSettleEdgeSpeed, 0.0f);
    CheckAtLeast(r, "obstacleGlanceSpeed", c.obstacleGlanceSpeed, 0.0f);
    // A share of the speed, so both 0 and 1 are valid. More than 1 would let the rider gain speed
    // by hitting an obstacle.
    CheckAtLeast(r, "obstacleGlanceKeep", c.obstacleGlanceKeep, 0.0f);
    CheckAtMost(r, "obstacleGlanceKeep", c.obstacleGlanceKeep, 1.0f);
    CheckAbove(r, "railBallanceTimeSmoothing", c.railBallanceTimeSmoothing, 0.0f);
    // Divisor of the rail pull curve's input: a distance of 1.5 with a width of 3 reads it at 0.5.
    CheckAbove(r, "railAssistWidth", c.railAssistWidth, 0.0f);
    CheckAbove(r, "railAssistDistance", c.railAssistDistance, 0.0f);
    CheckAtLeast(r, "jumpSafeNotGroundedTime", c.jumpSafeNotGroundedTime, 0.0f);
    CheckAtLeast(r, "groundReleaseSafeExtraTime", c.groundReleaseSafeExtraTime, 0.0f);
    // The next wobble comes 1 / rate seconds later: the rate must stay above 0 everywhere.
    if (!(LowestValue(c.railBallanceNoiseFrequencyCurve) > 0.0f)) {
        // A rate of 2 means a wobble every 0.5 seconds, while 0 would have no next wobble at all.
        // The negated comparison also catches a lowest value that is NaN, which a plain "<= 0"
        // would let through.
        r.Member("railBallanceNoiseFrequencyCurve").Fail("must stay above 0");
    }
}

}  // namespace

void ReadConfig(engine::ConfigReader& reader, PlayerControllerConfig& config) {
    // Keeps only views of the names it is given, which is fine for the string literals used here.
    // A name built at run time would have to outlive it.
    StrictConfigReader fields(reader);
    ReadSpeed(fields, config);
    ReadAir(fields, config);
    ReadGround(fields, config);
    ReadRails(fields, config);
    // Must follow all four readers. Any group read after this call would have its members reported
    // as unknown.
    fields.Finish();
    // Runs even when members were missing, so one absent field can be reported twice:
    // "maxBaseHorizontalVelocity" left at its default 0 is both missing and out of range.
    CheckWorkingValues(reader, config);
}

engine::AssetResult<PlayerControllerConfig> PlayerControllerConfig::Load(const engine::DataFolder& data,
                                                                         std::string_view path) {
    return engine::ConfigFile::Load<PlayerControllerConfig>(data, path);
}

}  // namespace game
