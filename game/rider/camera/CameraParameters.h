#pragma once

#include "engine/assets/ConfigReader.h"
#include "engine/core/Curve.h"

namespace game {

// How a follow camera trails its rider: the content of a camera profile. Angles in
// degrees, times in seconds, distances in metres.
struct CameraParameters {
    float pivotHeight = 0.0f;            // height of the pivot above the rig
    float pivotHorizontalOffset = 0.0f;  // sideways offset of the pivot
    float pivotXAngle = 0.0f;            // base pitch, added to the slope pitch
    float camDistance = 0.0f;            // camera distance behind the pivot
    float charAngleDeadzone = 0.0f;      // dead zone of the yaw follow
    float targetFollowTime = 0.0f;
    float targetFollowMaxSpeed = 0.0f;
    float horizontalRotateTime = 0.0f;
    float horizontalRotateMaxSpeed = 0.0f;  // also limits the pitch
    float pivotMoveTime = 0.0f;
    float pivotRotateTime = 0.0f;  // while the pitch grows; 0.6 times this while it shrinks
    float cameraCollisionReturnTime = 0.0f;
    float lowSpeedFov = 60.0f;   // field of view at charge 0
    float highSpeedFov = 60.0f;  // at full charge
    float fovTransitionTime = 0.0f;
    engine::Curve fovTransitionCurve;  // charge (0..1) to the blend between the two
};

void ReadConfig(engine::ConfigReader& reader, CameraParameters& parameters);

}  // namespace game
