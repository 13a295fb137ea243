#pragma once

#include <memory>

namespace engine {
class AnimationControllerData;
class GameObject;
}  // namespace engine

namespace game {

class Bounceable;
class Destructable;
class PosesCollection;
class SkiLift;
class TricksCollection;
struct BuiltTrack;

// Tuning of the props a built track gets.
struct TrackPropSettings {
    float minimumImpactVelocity = 6.0f;  // m/s aimed at a breakable obstacle to break it
    float destructionCoolness = 0.15f;   // charge a broken obstacle gives
    // The lifts' animation ("Templates/Props/SkiLiftAnimation.json"); lifts without it never move.
    std::shared_ptr<const engine::AnimationControllerData> liftAnimation;
    // What the trick and pose boxes hold: the n-th trick box of the track the n-th trick of the list
    // (over again from the first past its end), the same for poses. Without a list those boxes hold
    // nothing and nobody can take them.
    const TricksCollection* tricks = nullptr;
    const PosesCollection* poses = nullptr;
};

// Gives the obstacles and lifts of a built track their behaviour: a Destructable on every breakable
// obstacle, a Bounceable on every bouncer, a TrickPowerup or PosePowerup on every box (when the
// settings give the lists), and a SkiLift (animated chair, its seats) on both lifts.
struct TrackProps {
    SkiLift* finishLift = nullptr;
    SkiLift* startLift = nullptr;

    static TrackProps Attach(const BuiltTrack& track, const TrackPropSettings& settings);
    // A SkiLift on a lift object made by the track's lift rig (further lift copies of the race too).
    static SkiLift* AttachLift(engine::GameObject& lift, const TrackPropSettings& settings);
};

}  // namespace game
