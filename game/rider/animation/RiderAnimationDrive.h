#pragma once

#include <string_view>

#include "engine/core/MathTypes.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

struct PoseConfig;
struct RiderSetup;
struct TrickConfig;

// The rider's model as the ride moves it, shared by the physics rider and the ghost rider: the
// model tilted with the snow, the animation controller's parameters and layer weights written
// each frame, and the air pose (a held pose, the body of a held trick, the shrug of a trick
// pressed with nothing held). The rider owns one and tells it each frame what it does; the
// drive changes nothing but the model and its controller. Parameters in docs/anim.md.
class RiderAnimationDrive {
  public:
    // What the rider shows this frame.
    struct Frame {
        bool grounded = false;
        bool railing = false;
        bool railAssist = false;
        bool movementDisabled = false;
        bool goofy = false;
        float railBalance = 0.0f;
        engine::Vec3 horizontalPush{0.0f};
        float verticalVelocity = 0.0f;
        float groundHeight = 0.0f;
        float horizontalSpeedValue = 0.0f;  // flat speed over the base top speed
        float boostRatio = 0.0f;            // the boost charge over its full value, before this frame
    };

    // A parameter set on an event ("Fail", "Seated", ...); nothing without a controller.
    static void SetFlag(const RiderSetup& rider, std::string_view name, bool value);
    static void SetInteger(const RiderSetup& rider, std::string_view name, int value);

    // "VerticalSpeed": -1 falling at the reduced fall speed .. +1 rising at jump speed.
    static float VerticalValue(const RiderSetup& rider, float verticalVelocity);
    // The model forward along the slope and up along the smoothed track normal: it pitches and
    // rolls with the snow while the body only yaws.
    static void OrientModel(const RiderSetup& rider, const engine::Transform& body,
                            const engine::Vec3& trackNormal);

    // One frame's values: the turn, the goofy stance's weight, the height over the snow, the
    // layer weights and the parameters written every frame.
    void Step(const RiderSetup& rider, const engine::Transform& body, const Frame& frame, float dt);
    // One frame's air pose ("AirPose", and "TrickStyle" while a trick is held). `longInAir`: off
    // the snow for longer than the release grace. True when a trick pressed with neither a trick
    // nor a pose held starts the shrug.
    bool StepAirPose(const RiderSetup& rider, float dt, const TrickConfig* trick, const PoseConfig* pose,
                     bool trickInput, bool grounded, bool longInAir);
    // A held trick ends a running shrug.
    void CancelShrug() { _noTrickShrugRemainingTime = 0.0f; }

    // The value last written to "AirPose" (-1 shrug, -2 trick without pose).
    int AirPose() const { return _airPose; }
    // The smoothed sideways share of the motion ("Turn" is its negative).
    float TurnValue() const { return _animTurnValue; }

  private:
    float _animTurnValue = 0.0f;
    float _goofyWeight = 0.0f;
    float _animGroundHeight = 0.0f;
    float _animGroundHeightVel = 0.0f;
    float _noTrickShrugRemainingTime = 0.0f;
    int _airPose = 0;
};

}  // namespace game
