#pragma once

#include <memory>

namespace engine {
class AnimationControllerData;
class AudioSystem;
class GameObject;
}  // namespace engine

namespace game {

class Bounceable;
class Destructable;
class PosesCollection;
class SkiLift;
struct PropKit;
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
    // The props' effects, sounds and box templates (the track's "propKit"); without one the
    // obstacles show and sound nothing and no boxes stand on the track.
    std::shared_ptr<const PropKit> kit;
    // Where the lifts' own voices play (none: the lifts are silent).
    engine::AudioSystem* audio = nullptr;
};

// Gives the obstacles and lifts of a built track their behaviour: a Destructable on every breakable
// obstacle, a Bounceable on every bouncer (both with the kit's effects and break sounds), a
// PowerupSpawner on every box place (the kit's box templates, holding the n-th trick or pose of the
// settings' lists and sized as the track says; a taken box comes back after the kit's respawn time),
// and a SkiLift (animated chair, its seats, the kit's lift sounds on a voice of its own) on both
// lifts.
struct TrackProps {
    SkiLift* finishLift = nullptr;
    SkiLift* startLift = nullptr;

    static TrackProps Attach(const BuiltTrack& track, const TrackPropSettings& settings);
    // A SkiLift on a lift object made by the track's lift rig (further lift copies of the race too).
    static SkiLift* AttachLift(engine::GameObject& lift, const TrackPropSettings& settings);
};

}  // namespace game
