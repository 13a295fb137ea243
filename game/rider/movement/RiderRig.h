#pragma once

#include <functional>
#include <memory>

#include "engine/core/MathTypes.h"

namespace engine {
class AnimationControllerData;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class PlayerController;
struct PlayerControllerConfig;
struct RiderSetup;

// The rider's body as the game builds it until rider templates exist:
//
//   Rider            Rigidbody (no world gravity, no friction, rotation locked), capsule, tag "Player"
//     Model          geometryRoot (+ AnimationController when data is given)
//       Trick        trickRoot
//         Spin       spinRoot
//     PoseBoxRoot, TrickBoxRoot
//
// The rider's origin is the base of the board: the capsule stands on it.
struct RiderRig {
    static constexpr float c_radius = 0.35f;
    static constexpr float c_height = 1.6f;
    static constexpr float c_mass = 70.0f;
    // Size of a held trick or pose box against its size on the track.
    static constexpr float c_heldBoxScale = 0.3f;

    // Adds a rider of another kind (the ghost rider) to the rig's object, still inactive.
    using ControllerMaker = std::function<RiderSetup&(engine::GameObject& rider)>;

    // Creates an active physics rider at `position` facing `rotation`, using `config` (which must outlive
    // it).
    static PlayerController& Create(
        engine::Scene& scene, const PlayerControllerConfig& config, const engine::Vec3& position,
        const engine::Quat& rotation,
        std::shared_ptr<const engine::AnimationControllerData> animation = nullptr);
    // The same body for the rider `makeController` adds; its setup gets the tuning, the model's
    // parts and the animation (the box roots are the physics rider's).
    static RiderSetup& Create(engine::Scene& scene, const PlayerControllerConfig& config,
                              const engine::Vec3& position, const engine::Quat& rotation,
                              std::shared_ptr<const engine::AnimationControllerData> animation,
                              const ControllerMaker& makeController);
};

}  // namespace game
