#pragma once

#include "game/rider/air/SpinCount.h"
#include "game/rider/tricks/TrickConfig.h"

namespace game {

struct PlayerControllerConfig;
struct PoseConfig;
struct RiderSetup;

// The trick, pose and spin a rider shows in the air, shared by the physics rider and the ghost
// rider: the model's pose angles and spins (eased in while a trick is held, back out after it),
// the input spin about up, the held trick's clock and the count of the spin. It turns the
// model's trick and spin roots only; what a finished trick or a spun landing earns is the
// rider's to decide (the ghost earns nothing, it shows).
struct AirMotion {
    // Spins and pose angles (degrees) and their smoothing states.
    float xSpin = 0.0f, ySpin = 0.0f, yRootSpin = 0.0f, zSpin = 0.0f;
    float xPose = 0.0f, yPose = 0.0f, zPose = 0.0f;
    float refRecoverTrickTimeVelocity = 0.0f;
    float xSpinRefRetVel = 0.0f, ySpinRefRetVel = 0.0f, zSpinRefRetVel = 0.0f;
    float inputYSpinRefSpeed = 0.0f;
    float xPoseRefRetVel = 0.0f, yPoseRefRetVel = 0.0f, zPoseRefRetVel = 0.0f;
    float xCurSpinSpeed = 0.0f, yCurSpinSpeed = 0.0f, zCurSpinSpeed = 0.0f;
    float inputYSpinSpeed = 0.0f;
    // The jump's input spin.
    SpinCount spin;
    // The held trick's clock and how far it got.
    float curTrickTime = 0.0f;
    bool trickSuccessPending = false;  // past the trick's success threshold: a landing holding it counts
    bool usedTrick = false;            // completed in this jump
    bool usedSpin = false;             // the spin passed 90 degrees in this jump

    // One frame of a held trick in the air: the pose angles ease toward the trick's (mirrored
    // when goofy), its spins speed up, the input spin follows the turn where the trick allows
    // it, and the model turns.
    void TurnTrick(const PlayerControllerConfig& config, const TrickConfig::Trick& trick,
                   const RiderSetup& parts, float dt, bool goofy, float turnInput);
    // The held trick's clock: `onStart()` on its first frame, `onDone()` the frame it completes
    // (the clock then starts over and the trick counts as used); past its success threshold a
    // landing still counts it.
    template <class OnStart, class OnDone>
    void RunTrickClock(const TrickConfig::Trick& trick, float dt, OnStart onStart, OnDone onDone) {
        if (curTrickTime >= trick.duration) {
            return;
        }
        if (dt > 0.0f && curTrickTime == 0.0f) {
            onStart();
        }
        curTrickTime += dt;
        if (curTrickTime >= trick.duration) {
            onDone();
            curTrickTime = 0.0f;
            trickSuccessPending = false;
            usedTrick = true;
        } else if (curTrickTime >= trick.successTimeThreshold) {
            trickSuccessPending = true;
        }
    }
    // The input spin of a frame with a trick held counted (a held pose's charge grows with it
    // where the trick allows a spin).
    void CountTrickSpin(const TrickConfig::Trick& trick, const PoseConfig* pose, float dt);
    // One frame without a held trick: the clock and the spins run down; fallen or held still,
    // the model turns back to riding, else it eases back to the nearest half turn, and in the
    // air the turn input spins it (`spinning`: off the snow past the release grace).
    void Recover(const PlayerControllerConfig& config, const RiderSetup& parts, float dt, bool fallen,
                 bool stopped, bool grounded, bool spinning, float turnInput, const PoseConfig* pose);
    // The angles onto the model: the trick root's spins, the pose on the model, the input spin.
    void ApplyRotations(const RiderSetup& parts) const;
    // A touchdown: the pose and spin angles and the input spin back to none, the trick and spin
    // roots reset.
    void Touchdown(const RiderSetup& parts);
    // How far the held trick got, 0..1 (0 on the snow or without a trick).
    float TrickCompleteness(const TrickConfig* trick, bool grounded) const;
    // Which fall a tumble plays ("FailId"): 0 or 1, from the spins and the stance.
    int FallVariant(bool goofy) const;
};

}  // namespace game
