#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class btCollisionShape;

namespace engine {

class PhysicsObject;
class PhysicsScene;
class Rigidbody;

// A collision shape on a GameObject. Under a Rigidbody (on the same object or an ancestor) it is one part of
// that body; otherwise it is static geometry of its own, placed where its object is (moving the object moves
// it at the next physics step). The layer is the object's layer (for a body part: the body object's layer).
// The object's world scale is baked into the shape when it is built; changing a shape property rebuilds it.
class Collider : public Component {
  public:
    Collider();
    ~Collider() override;

    // Unique for the run, never reused: a safe key for lookups (ColliderRegistry).
    std::uint64_t ColliderId() const { return _id; }

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape's centre from the object's origin, in the object's local axes.
    const Vec3& Center() const { return _center; }
    void SetCenter(const Vec3& center);

    // The body this collider is a part of, or null for static geometry.
    Rigidbody* AttachedRigidbody() const { return _body; }
    // The physics object holding the shape (its own, or the body's), null while disabled.
    PhysicsObject* Object() const;
    // Whether the collider takes part in physics now (enabled and on an active object).
    bool IsLive() const { return _live; }

    void OnEnable() override;
    void OnDisable() override;

    // The Bullet shape at the given world scale, centred on the shape's own origin (Center is applied by
    // whoever places it). Physics-internal.
    virtual std::shared_ptr<btCollisionShape> MakeShape(const Vec3& scale) const = 0;

  protected:
    // Rebuilds the physics object after a shape property changed.
    void ShapeChanged();

  private:
    friend class PhysicsScene;
    friend class Rigidbody;
    void Build();
    void Release();

    std::uint64_t _id;
    Vec3 _center{0.0f};
    bool _isTrigger = false;
    bool _live = false;
    Rigidbody* _body = nullptr;
    std::unique_ptr<PhysicsObject> _static;  // when not part of a body
    std::uint64_t _placedVersion = 0;        // transform version the static object was placed at
    PhysicsScene* _scene = nullptr;
};

}  // namespace engine
