/*
 * Wraps one Bullet collision object together with its shapes and keeps mode, mass and layer in
 * step with Bullet. The constructor picks a shape (the part's own or a compound), makes a plain
 * collision object or a rigid body, stores a back pointer in it and lets ApplyMotionType set flags
 * and mass. Later changes of type or layer go through the world's Refilter, because Bullet decides
 * on a pair when it forms. Bullet holds raw pointers to the shapes, so they must outlive the
 * object, which the member order in the class ensures.
 */
#include "engine/physics/PhysicsObject.h"

#include <algorithm>
#include <atomic>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Ids start at 1, so 0 is not handed out, and the atomic counter keeps them unique across threads.
std::uint64_t NextObjectId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

constexpr float c_minMass = 1e-4f;

// An empty list also needs a compound, since there is no front part whose shape could be used. A
// lone part does without one if it sits unrotated at the origin.
bool NeedsCompound(const std::vector<ShapePart>& parts) {
    if (parts.size() != 1) {
        return true;
    }
    const ShapePart& part = parts.front();
    return part.center != glm::vec3(0.0f) || part.rotation != glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}
}  // namespace

PhysicsObject::PhysicsObject(std::vector<ShapePart> parts, MotionType type, bool isTrigger, int layer,
                             float mass)
    : _id(NextObjectId()),
      _parts(std::move(parts)),
      _type(type),
      _isTrigger(isTrigger),
      _layer(std::clamp(layer, 0, 31)),
      _mass(std::max(mass, c_minMass)) {
    if (NeedsCompound(_parts)) {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(_parts.size()));
        for (const ShapePart& part : _parts) {
            compound->addChildShape(ToBullet(part.center, part.rotation), part.shape.get());
        }
        _shape = compound.get();
        _compound = std::move(compound);
    } else {
        _shape = _parts.front().shape.get();
    }
    if (_type == MotionType::Static) {
        _object = std::make_unique<btCollisionObject>();
        _object->setCollisionShape(_shape);
    } else {
        // The body starts with mass 0 and no motion state, so its pose lives in the world
        // transform alone; ApplyMotionType below gives a dynamic body its real mass.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, _shape);
        auto body = std::make_unique<btRigidBody>(info);
        _body = body.get();
        _object = std::move(body);
    }
    _object->setUserPointer(this);
    ApplyMotionType();
}

PhysicsObject::~PhysicsObject() {
    if (_world != nullptr) {
        _world->Remove(*this);
    }
}

void PhysicsObject::ApplyMotionType() {
    int flags = _object->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (_isTrigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    switch (_type) {
        case MotionType::Static:
            flags |= btCollisionObject::CF_STATIC_OBJECT;
            break;
        case MotionType::Kinematic:
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            _body->setMassProps(0.0f, btVector3(0, 0, 0));
            _body->setLinearVelocity(btVector3(0, 0, 0));
            _body->setAngularVelocity(btVector3(0, 0, 0));
            _object->setActivationState(DISABLE_DEACTIVATION);
            break;
        case MotionType::Dynamic: {
            btVector3 inertia(0, 0, 0);
            _shape->calculateLocalInertia(_mass, inertia);
            _body->setMassProps(_mass, inertia);
            _body->updateInertiaTensor();
            // The forced call is needed after a kinematic phase: setActivationState does not
            // replace DISABLE_DEACTIVATION, so the body could otherwise never sleep again.
            _object->forceActivationState(ACTIVE_TAG);
            _object->activate(true);
            break;
        }
    }
    // Written last because setMassProps changes Bullet's static flag by itself: a mass of 0 would
    // leave a kinematic body marked static.
    _object->setCollisionFlags(flags);
}

void PhysicsObject::SetType(MotionType type) {
    if (type == _type || _body == nullptr || type == MotionType::Static) {
        return;
    }
    _type = type;
    ApplyMotionType();
    if (_world != nullptr) {
        _world->Refilter(*this);
    }
}

void PhysicsObject::SetLayer(int layer) {
    layer = std::clamp(layer, 0, 31);
    if (layer == _layer) {
        return;
    }
    _layer = layer;
    if (_world != nullptr) {
        _world->Refilter(*this);
    }
}

void PhysicsObject::SetMass(float mass) {
    _mass = std::max(mass, c_minMass);
    // A kinematic body just stores the number; it takes effect when SetType makes the body
    // dynamic.
    if (_type == MotionType::Dynamic) {
        ApplyMotionType();
    }
}

void* PhysicsObject::PartOwner(int index) const {
    if (_parts.empty()) {
        return nullptr;
    }
    if (index < 0 || index >= static_cast<int>(_parts.size())) {
        index = 0;
    }
    return _parts[static_cast<std::size_t>(index)].owner;
}

glm::vec3 PhysicsObject::Position() const {
    return ToGlm(_object->getWorldTransform().getOrigin());
}

glm::quat PhysicsObject::Rotation() const {
    return ToGlm(_object->getWorldTransform().getRotation());
}

void PhysicsObject::Teleport(const glm::vec3& position, const glm::quat& rotation) {
    const btTransform transform = ToBullet(position, glm::normalize(rotation));
    _object->setWorldTransform(transform);
    // Bullet derives a kinematic body's velocity from the gap between these two transforms, so
    // both are set to keep a teleport from looking like a fast move.
    _object->setInterpolationWorldTransform(transform);
    if (_body != nullptr) {
        _body->setCenterOfMassTransform(transform);
        _body->activate(true);
    }
    if (_world != nullptr) {
        _world->ObjectMoved(*this);
    }
}

PhysicsObject* PhysicsObject::From(const btCollisionObject* object) {
    return object != nullptr ? static_cast<PhysicsObject*>(object->getUserPointer()) : nullptr;
}

}  // namespace engine
