#pragma once

#include <functional>

#include "engine/core/MathTypes.h"

namespace engine {
class Collider;
class Component;
struct Collision;
}  // namespace engine

namespace game {

class Cameraman;
class IHittable;
class PlayerController;

// What the track props ask of the rider that touched them: its motion for the obstacles, and the seat, camera
// and body controls the ski lift drives. A PlayerController answers through PlayerPropRider, which passes
// each request to the rider's operation of the same name; tests use small stand-ins.
class IPropRider {
  public:
    virtual ~IPropRider() = default;

    // --- obstacles
    virtual engine::Vec3 GetHorizontalPush() const = 0;
    virtual float GetVerticalPush() const = 0;
    virtual bool IsRailing() const = 0;
    virtual void SmashObstacle(IHittable* hittable) = 0;
    virtual engine::Vec3 SetDirectionalSpeed(const engine::Vec3& velocity) = 0;

    // --- ski lift
    virtual Cameraman* CameramanInstance() const = 0;
    virtual bool Seated() const = 0;
    virtual void SetSeated(bool value) = 0;
    virtual void SetAction(bool value) = 0;
    virtual void Sit() = 0;
    virtual void SetIsKinematic(bool value) = 0;
    virtual void ResetCameraman(bool withWarp) = 0;
    virtual void WarpToPosition(const engine::Vec3& pos, const engine::Quat& rot, float duration,
                                std::function<void()> onComplete, bool ignoreCameraman) = 0;

    // The rider's component (its object is the one the lift carries; the player records point at it).
    virtual engine::Component& PropRiderComponent() = 0;
};

// The rider a collider tagged "Player" belongs to, or null (untagged colliders, colliders of no rider).
IPropRider* FindPropRider(const engine::Collider& collider);
// The same for the other side of a contact.
IPropRider* FindPropRider(const engine::Collision& collision);
// What the props see of a rider (the finish line hands its riders to the lifts this way).
IPropRider& PropRiderOf(PlayerController& rider);

}  // namespace game
