#pragma once

#include <string_view>

#include "engine/assets/AssetResult.h"
#include "engine/assets/ConfigReader.h"
#include "engine/assets/DataFolder.h"
#include "engine/core/Curve.h"

namespace game {

// The rider's shared tuning: one asset serves every rider and ghost. Units are metres,
// seconds and degrees; speeds in metres per second. Values marked "editor" have no
// useful default and come from the data file (data/Rider/PlayerControllerConfig.json,
// whose choices docs/rider-tuning.md explains). The vertical values (gravities and the
// fall speed) are signed along up, so a working asset holds negative numbers for them.
struct PlayerControllerConfig {
    static constexpr std::string_view c_defaultPath = "Rider/PlayerControllerConfig.json";

    // --- speed
    float maxBaseHorizontalVelocity = 0.0f;           // editor: base speed cap; normaliser of speed ratios
    float slopeHorizontalVelocity = 0.0f;             // editor: extra cap on steep ground
    engine::Curve boostSlopeHorizontalVelocityCurve;  // factor of the slope cap at (slope angle / 90)
    float boostExtraMaxVelocity = 0.0f;               // editor: full boost charge; extra cap on rails
    float boostExtraMaxAcceleration = 0.0f;           // editor: rate of boost charge and slope bonus
    float gravityJumping = 10.0f;                     // vertical acceleration while rising
    float gravityFalling = 10.0f;                     // while falling, railing or rail-assisted
    float maxFallSpeed = 30.0f;                       // lowest vertical velocity
    engine::Curve bonusVelocityPerChargeLevel;        // factor of maxBonusSpeed at (charge / max charge)
    float maxBonusChargeLevel = 100.0f;
    float bonusSpeedAcceleration = 100.0f;
    float maxBonusSpeed = 10.0f;
    float bonusSpeedChargeDecay = 10.0f;  // charge lost per second while moving

    // --- steering
    float steerRotationTargetVelocity = 30.0f;         // degrees per second at full stick
    float steerRotationTargetVelocityBoosted = 30.0f;  // the same with full boost charge
    float steerMaxAngleLerpSpeed = 10.5f;              // approach rate while the turn grows
    float steerMaxAngleLerpSpeedRecover = 22.5f;       // approach rate while it shrinks

    // --- jump, rails, falls
    engine::Curve jumpForceCurve;  // jump strength at (boost charge / boostExtraMaxVelocity)
    float jumpVelocity = 15.0f;
    float lateralAirAcceleration = 4.0f;  // acceleration along a rail
    float failDuration = 2.0f;
    float failPoseTransitionTime = 0.4f;
    float failSlowdownSpeed = 8.0f;
    engine::Curve landSafeLateralVelocityCurve;  // at (speed / maxBaseHorizontalVelocity)
    float landSafeLateralVelocityMax = 20.0f;
    float landSlopeMaxVerticalAngle = 30.0f;
    float landSlopeFwdOffsetAngle = 30.0f;

    // --- air poses and spins
    float poseTransitionOutTime = 0.75f;
    float poseTransitionMaxSpeed = 300.0f;
    float spinRecoverAcceleration = 12.0f;
    float defaultYSpinSpeed = 100.0f;
    float airSpinMinCoolnessPerHalfRotation = 10.0f;

    // --- ground
    float maxRayToGroundDistance = 30.0f;
    float maxGroundedDistance = 5.0f;
    float groundNormalLerpSpeed = 100.0f;
    float groundNormalMaxAngle = 30.0f;
    engine::Curve relativeTrackTiltContribution;         // at (tilt / groundNormalMaxAngle)
    engine::Curve accelerationStrenghtPerVelocityValue;  // at (speed / maxBaseHorizontalVelocity)
    float trackTiltAcceletration = 5.0f;
    float trackTiltDeceleration = 2.0f;
    engine::Curve perpendicularDragCurve;       // at the drag value (0 along the board, 1 across)
    float perpendicularDragCoefficient = 0.0f;  // editor: sideways speed removed per physics step
    float turnStrength = 0.0f;                  // editor: fraction of sideways speed removed per second
    float turnStrengthBoosted = 0.0f;           // editor
    // Share of the sideways speed the board's grip turns into speed along it, at the drag value: an
    // edge that bites redirects the motion (a carve keeps its speed), a board skidding across it brakes.
    engine::Curve carveGripCurve;
    // While steering, a factor of that grip at the angle (degrees) between the way of travel and the
    // fall line: a held turn across the slope skids and brakes.
    engine::Curve carveCrossSlopeGripCurve;
    // Left alone, the board turns toward the way down (along the course on its running surface, the
    // fall line of the snow elsewhere) at slopeSettleCurve degrees per second over the degrees it is off
    // it, times slopeSettleTiltCurve at the slope's tilt (degrees), so flat snow leaves the board alone.
    engine::Curve slopeSettleCurve;
    engine::Curve slopeSettleTiltCurve;
    float slopeSettleDelay = 0.0f;      // editor: seconds after the steering is let go before it settles
    float slopeSettleEdgeSpeed = 0.0f;  // editor: below this speed it settles even while steered
    // A board driven into something solid glances off: it turns along it at this many degrees per
    // second, and this share of the speed the obstacle took goes on along its face.
    float obstacleGlanceSpeed = 0.0f;  // editor
    float obstacleGlanceKeep = 0.0f;   // editor

    // --- rails
    float railAssistDistance = 4.0f;
    engine::Curve railBallanceNoisePowerCurve;      // wobble speed from a random 0..1
    engine::Curve railBallanceNoiseFrequencyCurve;  // wobble rate (per second) from a random 0..1
    float railBallancePlayerInputStrenght = 0.0f;   // editor
    float railBallanceTimeSmoothing = 0.0f;         // editor
    float railAssistWidth = 3.0f;
    float railAssistSpeed = 5.0f;
    engine::Curve railAssistCurve;                    // pull over (distance / railAssistWidth)
    engine::Curve railDangerCoolnessMultiplierCurve;  // rail charge factor over |balance|
    float railCoolnessPerSecond = 10.0f;

    // --- grace times
    float jumpSafeNotGroundedTime = 0.22f;
    float groundReleaseSafeExtraTime = 0.22f;

    // Reads and checks the tuning file; every problem names the file and the field.
    static engine::AssetResult<PlayerControllerConfig> Load(const engine::DataFolder& data,
                                                            std::string_view path = c_defaultPath);
};

// Every field is required: the tuning file is the whole asset. Unknown fields and values
// the rider cannot work with (a zero divisor, gravity pointing up) are reported.
void ReadConfig(engine::ConfigReader& reader, PlayerControllerConfig& config);

}  // namespace game
