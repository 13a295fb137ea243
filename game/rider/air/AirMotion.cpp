/*
 * Turns a rider's held trick and turn input into model rotations, frame by frame. TurnTrick serves
 * a frame with a trick held and Recover one without; both work on the same angles, speeds and
 * smoothing velocities, so motion carries over between them. Speeds are eased first, then
 * integrated into angles, which ApplyRotations writes to the transforms. CountTrickSpin and
 * Recover feed the input spin to the jump's count. Touchdown zeroes angles that FallVariant reads,
 * so the fall variant has to be asked for before it.
 */
#include "game/rider/air/AirMotion.h"

#include <cmath>

#include "engine/core/MathOps.h"
#include "engine/core/Transform.h"
#include "game/rider/RiderSetup.h"
#include "game/rider/config/PlayerControllerConfig.h"
#include "game/rider/tricks/PoseConfig.h"

namespace game {

using engine::Vec3;
namespace M = engine::MathOps;

namespace {

// The comparison is strict, so a tie at 90 or 270 goes to the full turn; 100 is 80 away from 180
// and 100 away from 0, hence true.
bool NearerHalfTurn(float degrees) {
    return std::abs(M::DeltaAngle(degrees, 180.0f)) < std::abs(M::DeltaAngle(degrees, 0.0f));
}

// The nearest of 0 and 180 (0 written as 360).
float NearestHalfTurn(float degrees) {
    return NearerHalfTurn(degrees) ? 180.0f : 360.0f;
}

// fmod keeps the sign of its input, so 360 is added before the second pass: -30 gives 330.
float Wrap360(float degrees) {
    return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
}

float HalfSpinBonus(const PoseConfig* pose) {
    return pose != nullptr ? pose->poseData.halfSpinSuccessChargeBonus : 0.0f;
}

}  // namespace

void AirMotion::TurnTrick(const PlayerControllerConfig& c, const TrickConfig::Trick& t,
                          const RiderSetup& parts, float dt, bool goofy, float turnInput) {
    // Goofy flips the x and y pose targets and, further down, the x spin step; z and the y spin
    // stay as configured.
    const float mirror = goofy ? -1.0f : 1.0f;
    zPose = M::SmoothDampAngle(zPose, t.spinPoseEuler.z, zPoseRefRetVel, t.poseTransitionInTime, dt,
                               c.poseTransitionMaxSpeed);
    xPose = M::SmoothDampAngle(xPose, t.spinPoseEuler.x * mirror, xPoseRefRetVel, t.poseTransitionInTime, dt,
                               c.poseTransitionMaxSpeed);
    yPose = M::SmoothDampAngle(yPose, t.spinPoseEuler.y * mirror, yPoseRefRetVel, t.poseTransitionInTime, dt,
                               c.poseTransitionMaxSpeed);

    auto spinUp = [&](float current, float target) {
        // A spin starting from rest or already turning the right way uses the trick's own
        // acceleration; one turning against the target is braked at the recover rate until it
        // reaches zero.
        const float rate = current * target >= 0.0f ? t.spinAcceleration : c.spinRecoverAcceleration;
        return M::MoveTowards(current, target, dt * rate);
    };
    xCurSpinSpeed = spinUp(xCurSpinSpeed, t.spinLoopSpeeds.x);
    zCurSpinSpeed = spinUp(zCurSpinSpeed, t.spinLoopSpeeds.z);
    yCurSpinSpeed = spinUp(yCurSpinSpeed, t.spinLoopSpeeds.y);
    // A trick that forbids the input spin gets a target of 0, so a spin already running fades out
    // instead of stopping dead.
    inputYSpinSpeed =
        M::MoveTowards(inputYSpinSpeed, (t.allowInputAirSpin ? 1.0f : 0.0f) * turnInput * c.defaultYSpinSpeed,
                       dt * c.spinRecoverAcceleration);

    xSpin = Wrap360(xSpin + dt * xCurSpinSpeed * mirror);
    ySpin = Wrap360(ySpin + dt * yCurSpinSpeed);
    zSpin = Wrap360(zSpin + dt * zCurSpinSpeed);
    yRootSpin = Wrap360(yRootSpin + dt * inputYSpinSpeed);
    ApplyRotations(parts);
}

void AirMotion::CountTrickSpin(const TrickConfig::Trick& t, const PoseConfig* pose, float dt) {
    const bool mayGrow = pose != nullptr && t.allowInputAirSpin;
    // Adds the same step TurnTrick gave yRootSpin, provided it ran first this frame with the same
    // dt.
    if (spin.Add(dt * inputYSpinSpeed, inputYSpinSpeed, mayGrow, HalfSpinBonus(pose))) {
        usedSpin = true;
    }
}

void AirMotion::Recover(const PlayerControllerConfig& c, const RiderSetup& parts, float dt, bool fallen,
                        bool stopped, bool grounded, bool spinning, float turnInput, const PoseConfig* pose) {
    const float out = c.poseTransitionOutTime;
    // Eased rather than reset, so a trick held again soon resumes from the time left on the clock.
    curTrickTime = M::SmoothDamp(curTrickTime, 0.0f, refRecoverTrickTimeVelocity, out, dt);
    trickSuccessPending = false;
    xCurSpinSpeed = M::MoveTowards(xCurSpinSpeed, 0.0f, dt * c.spinRecoverAcceleration);
    yCurSpinSpeed = M::MoveTowards(yCurSpinSpeed, 0.0f, dt * c.spinRecoverAcceleration);
    zCurSpinSpeed = M::MoveTowards(zCurSpinSpeed, 0.0f, dt * c.spinRecoverAcceleration);

    // The pose is dropped at once while the spins ease to upright; 360 and 0 are the same angle
    // here.
    if (fallen || stopped) {
        inputYSpinSpeed = 0.0f;
        ySpin = M::SmoothDampAngle(ySpin, 360.0f, ySpinRefRetVel, out, dt);
        xSpin = M::SmoothDampAngle(xSpin, 0.0f, xSpinRefRetVel, out, dt);
        zSpin = M::SmoothDampAngle(zSpin, 0.0f, zSpinRefRetVel, out, dt);
        yRootSpin = M::SmoothDampAngle(yRootSpin, 0.0f, inputYSpinRefSpeed, out, dt);
        xPose = yPose = zPose = 0.0f;
    } else {
        const float maxSpeed = c.poseTransitionMaxSpeed;
        // The y angles may settle facing backwards: 200 eases to 180, 300 to 360. Tilt and roll
        // have to return to 0.
        yPose = M::SmoothDampAngle(yPose, NearestHalfTurn(yPose), yPoseRefRetVel, out, dt, maxSpeed);
        zPose = M::SmoothDampAngle(zPose, 0.0f, zPoseRefRetVel, out, dt, maxSpeed);
        xPose = M::SmoothDampAngle(xPose, 0.0f, xPoseRefRetVel, out, dt, maxSpeed);
        ySpin = M::SmoothDampAngle(ySpin, NearestHalfTurn(ySpin), ySpinRefRetVel, out, dt, maxSpeed);
        xSpin = M::SmoothDampAngle(xSpin, 0.0f, xSpinRefRetVel, out, dt, maxSpeed);
        zSpin = M::SmoothDampAngle(zSpin, 0.0f, zSpinRefRetVel, out, dt, maxSpeed);
        if (turnInput != 0.0f) {
            const float target = spinning ? turnInput * c.defaultYSpinSpeed : 0.0f;
            inputYSpinSpeed = M::MoveTowards(inputYSpinSpeed, target, dt * c.spinRecoverAcceleration);
            // Only spin driven by the turn input is counted; the easing to a half turn below adds
            // nothing.
            if (spin.Add(dt * inputYSpinSpeed, inputYSpinSpeed, pose != nullptr, HalfSpinBonus(pose))) {
                usedSpin = true;
            }
            yRootSpin = Wrap360(yRootSpin + dt * inputYSpinSpeed);
        } else {
            yRootSpin = M::SmoothDampAngle(yRootSpin, NearestHalfTurn(yRootSpin), inputYSpinRefSpeed, out, dt,
                                           maxSpeed);
            inputYSpinSpeed = 0.0f;
        }
    }
    // On the snow the angles still run down, but the model is left alone unless the rider has
    // fallen.
    if (!grounded || fallen) {
        ApplyRotations(parts);
    }
}

void AirMotion::ApplyRotations(const RiderSetup& parts) const {
    if (engine::Transform* t = parts.trickRoot.Get()) {
        t->SetLocalRotation(M::Euler(Vec3(xSpin, ySpin, zSpin)));
    }
    if (engine::Transform* g = parts.geometryRoot.Get()) {
        // Added to the angles the model already has, unlike the two absolute rotations, so
        // geometryRoot must be set anew before each call or the pose piles up.
        g->SetLocalEulerAngles(g->LocalEulerAngles() + Vec3(xPose, yPose, zPose));
    }
    if (engine::Transform* s = parts.spinRoot.Get()) {
        s->SetLocalRotation(M::AngleAxis(yRootSpin, engine::kVecUp));
    }
}

// Leaves the spin count, the used flags and the trick clock as they are, so a landing can still be
// judged from them afterwards.
void AirMotion::Touchdown(const RiderSetup& parts) {
    inputYSpinSpeed = 0.0f;
    xPose = yPose = zPose = 0.0f;
    yRootSpin = 0.0f;
    xSpin = ySpin = zSpin = 0.0f;
    if (engine::Transform* t = parts.trickRoot.Get()) {
        t->SetLocalRotation(engine::kIdentityRotation);
    }
    if (engine::Transform* s = parts.spinRoot.Get()) {
        s->SetLocalRotation(engine::kIdentityRotation);
    }
}

float AirMotion::TrickCompleteness(const TrickConfig* trick, bool grounded) const {
    if (grounded || trick == nullptr) {
        return 0.0f;
    }
    return M::Clamp01(curTrickTime / trick->trickData.duration);
}

// Works by parity, so two true tests cancel out: a yPose of 170 when goofy, with the others false,
// counts 2 and gives 0.
int AirMotion::FallVariant(bool goofy) const {
    int count = 0;
    count += NearerHalfTurn(yPose) ? 1 : 0;
    count += NearerHalfTurn(ySpin) ? 1 : 0;
    count += NearerHalfTurn(inputYSpinSpeed) ? 1 : 0;
    count += goofy ? 1 : 0;
    return count % 2;
}

}  // namespace game
