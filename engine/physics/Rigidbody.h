#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

class Collider;
class PhysicsObject;
class PhysicsScene;

// Motion locks: axes along which the body cannot move or about which it cannot turn (world axes). Plain
// bit flags, combined with |.
inline constexpr std::uint8_t kConstraintsNone = 0;
inline constexpr std::uint8_t kFreezePositionX = 1;
inline constexpr std::uint8_t kFreezePositionY = 2;
inline constexpr std::uint8_t kFreezePositionZ = 4;
inline constexpr std::uint8_t kFreezeRotationX = 8;
inline constexpr std::uint8_t kFreezeRotationY = 16;
inline constexpr std::uint8_t kFreezeRotationZ = 32;
inline constexpr std::uint8_t kFreezePosition = 7;
inline constexpr std::uint8_t kFreezeRotation = 56;
inline constexpr std::uint8_t kFreezeAll = 63;

// Makes its object a simulated (dynamic) or code-moved (kinematic) body. Its shape is every live Collider on
// the object and below it (down to another Rigidbody). The physics step writes the body's pose to the
// transform; moving the transform by hand teleports the body at the next step (velocity kept).
//
// Physics moves: MovePosition / MoveRotation take effect at the next step. A kinematic body sweeps there and
// pushes what it meets (its velocity comes from the move); a dynamic body is placed there and keeps its
// velocity.
class Rigidbody : public Component {
  public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return _mass; }
    void SetMass(float mass);
    bool IsKinematic() const { return _kinematic; }
    void SetIsKinematic(bool kinematic);
    // Off: the world's gravity does not pull this body (the rider applies its own).
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    // Velocity damping per second (linear, angular), 0..1.
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    // Contact friction, 0 or more (0.5 by default); the pair's friction is the product of both sides, so a
    // body of friction 0 slides freely on anything.
    float Friction() const { return _friction; }
    void SetFriction(float friction);
    std::uint8_t Constraints() const { return _constraints; }
    void SetConstraints(std::uint8_t constraints);

    // Units per second; radians per second about each world axis.
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& velocity);
    // A push: an impulse (mass × velocity change) applied at the centre at once.
    void AddImpulse(const Vec3& impulse);

    // The body's pose as the physics world holds it.
    Vec3 Position() const;
    Quat Rotation() const;
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    // The physics object (null while disabled).
    PhysicsObject* Object() const { return _object.get(); }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Collider;
    friend class PhysicsScene;
    // Collects the colliders and makes a new physics object (velocities carried over).
    void Rebuild();
    void Release();
    void ApplySettings();
    // Before a step: layer, hand-moved transform, pending moves. After: the pose back to the transform.
    void SyncBeforeStep();
    void SyncAfterStep();

    float _mass = 1.0f;
    bool _kinematic = false;
    bool _useGravity = true;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    float _friction = 0.5f;
    std::uint8_t _constraints = kConstraintsNone;
    std::unique_ptr<PhysicsObject> _object;
    std::vector<Collider*> _colliders;
    std::optional<Vec3> _movePosition;
    std::optional<Quat> _moveRotation;
    std::uint64_t _writtenVersion = 0;
    bool _moved = false;  // a physics move went into this step
    bool _live = false;
    PhysicsScene* _scene = nullptr;
};

}  // namespace engine
