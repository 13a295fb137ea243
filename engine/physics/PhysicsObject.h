#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

class btCollisionObject;
class btCollisionShape;
class btRigidBody;

namespace engine {

class PhysicsWorld;

// How an object moves: static geometry never moves by itself (but may be placed), kinematic bodies are moved
// by code and push dynamic ones, dynamic bodies are simulated.
enum class MotionType : std::uint8_t { Static, Kinematic, Dynamic };

// One shape of an object, placed relative to the object's origin. `owner` is what the part stands for
// (the collider component); hits and contacts report it.
struct ShapePart {
    std::shared_ptr<btCollisionShape> shape;
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    void* owner = nullptr;
};

// One Bullet collision object with its shapes. Static objects are plain collision objects; kinematic and
// dynamic ones are rigid bodies. Leaves its world when destroyed, so it can never be deleted while Bullet
// still holds it.
class PhysicsObject {
  public:
    // mass is used by dynamic objects only (at least a small positive mass is enforced).
    PhysicsObject(std::vector<ShapePart> parts, MotionType type, bool isTrigger, int layer,
                  float mass = 1.0f);
    ~PhysicsObject();
    PhysicsObject(const PhysicsObject&) = delete;
    PhysicsObject& operator=(const PhysicsObject&) = delete;

    std::uint64_t Id() const { return _id; }
    MotionType Type() const { return _type; }
    // Kinematic <-> dynamic only (static objects are never rigid bodies). The object's pairs are made anew;
    // pairs that still touch after the next step raise no new enter event.
    void SetType(MotionType type);
    bool IsTrigger() const { return _isTrigger; }
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    float Mass() const { return _mass; }
    void SetMass(float mass);

    // What the whole object stands for (a Rigidbody or Collider component) and what each part stands for.
    void* Owner() const { return _owner; }
    void SetOwner(void* owner) { _owner = owner; }
    int PartCount() const { return static_cast<int>(_parts.size()); }
    // The owner of the part with that index (an out-of-range index gives the first part's owner).
    void* PartOwner(int index) const;

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    // Places the object at once (a teleport: no sweep, no velocity from the move).
    void Teleport(const glm::vec3& position, const glm::quat& rotation);

    PhysicsWorld* World() const { return _world; }
    // Linear velocity a dynamic object had when the last step began.
    glm::vec3 VelocityBeforeStep() const { return _velocityBeforeStep; }
    btCollisionObject& Bullet() { return *_object; }
    const btCollisionObject& Bullet() const { return *_object; }
    // The rigid body, or null for static objects.
    btRigidBody* Body() const { return _body; }

    // The PhysicsObject that owns a Bullet object, or null.
    static PhysicsObject* From(const btCollisionObject* object);

  private:
    friend class PhysicsWorld;
    void ApplyMotionType();

    std::uint64_t _id;
    std::vector<ShapePart> _parts;
    std::unique_ptr<btCollisionShape> _compound;  // only when the parts need one
    btCollisionShape* _shape = nullptr;
    std::unique_ptr<btCollisionObject> _object;
    btRigidBody* _body = nullptr;
    MotionType _type;
    bool _isTrigger;
    int _layer;
    float _mass;
    glm::vec3 _velocityBeforeStep{0.0f};
    void* _owner = nullptr;
    PhysicsWorld* _world = nullptr;
};

}  // namespace engine
