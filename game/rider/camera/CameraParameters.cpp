/*
 * Fills a camera parameter set from a config reader, then checks the ranges that the follow
 * camera's arithmetic depends on. The checks come after the reading because they test the values
 * already stored in the parameter set. Pivot height, sideways offset, base pitch and camera
 * distance get no range check, so negative values are accepted there.
 */
#include "game/rider/camera/CameraParameters.h"

#include "game/rider/config/StrictConfigReader.h"

namespace game {

void ReadConfig(engine::ConfigReader& reader, CameraParameters& p) {
    StrictConfigReader fields(reader);
    fields.Require("pivotHeight", p.pivotHeight)
        .Require("pivotHorizontalOffset", p.pivotHorizontalOffset)
        .Require("pivotXAngle", p.pivotXAngle)
        .Require("camDistance", p.camDistance)
        .Require("charAngleDeadzone", p.charAngleDeadzone)
        .Require("targetFollowTime", p.targetFollowTime)
        .Require("targetFollowMaxSpeed", p.targetFollowMaxSpeed)
        .Require("horizontalRotateTime", p.horizontalRotateTime)
        .Require("horizontalRotateMaxSpeed", p.horizontalRotateMaxSpeed)
        .Require("pivotMoveTime", p.pivotMoveTime)
        .Require("pivotRotateTime", p.pivotRotateTime)
        .Require("cameraCollisionReturnTime", p.cameraCollisionReturnTime)
        .Require("lowSpeedFov", p.lowSpeedFov)
        .Require("highSpeedFov", p.highSpeedFov)
        .Require("fovTransitionTime", p.fovTransitionTime)
        .Require("fovTransitionCurve", p.fovTransitionCurve);
    fields.Finish();
    // Smoothing over a zero time or at a zero speed would freeze or jump the camera.
    CheckAbove(reader, "targetFollowTime", p.targetFollowTime, 0.0f);
    CheckAbove(reader, "targetFollowMaxSpeed", p.targetFollowMaxSpeed, 0.0f);
    CheckAbove(reader, "horizontalRotateTime", p.horizontalRotateTime, 0.0f);
    CheckAbove(reader, "horizontalRotateMaxSpeed", p.horizontalRotateMaxSpeed, 0.0f);
    CheckAbove(reader, "pivotMoveTime", p.pivotMoveTime, 0.0f);
    CheckAbove(reader, "pivotRotateTime", p.pivotRotateTime, 0.0f);
    CheckAbove(reader, "cameraCollisionReturnTime", p.cameraCollisionReturnTime, 0.0f);
    CheckAbove(reader, "fovTransitionTime", p.fovTransitionTime, 0.0f);
    // Zero is allowed and means no dead zone. A negative value is not, because Cameraman clamps a
    // turn between minus and plus this angle, and std::clamp needs its lower bound not to exceed
    // the upper.
    CheckAtLeast(reader, "charAngleDeadzone", p.charAngleDeadzone, 0.0f);
    // Both fields of view must lie strictly between 0 and 180 degrees, since a perspective
    // projection uses the tangent of half the angle, which has no finite value at 90.
    CheckAbove(reader, "lowSpeedFov", p.lowSpeedFov, 0.0f);
    CheckBelow(reader, "lowSpeedFov", p.lowSpeedFov, 180.0f);
    CheckAbove(reader, "highSpeedFov", p.highSpeedFov, 0.0f);
    CheckBelow(reader, "highSpeedFov", p.highSpeedFov, 180.0f);
}

}  // namespace game
