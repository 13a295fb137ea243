/*
 * Turns a component's settings and the colliders around it into one Bullet body, and keeps that
 * body and the transform in agreement. Rebuild gathers the shapes, creates the physics object and
 * ends with ApplySettings, which pushes the stored values into Bullet. Setters store first, so
 * values given while no object exists take effect at the next Rebuild, whereas velocities and
 * impulses given then are lost. Around each step, SyncBeforeStep feeds layer, hand moves and
 * queued moves in, and SyncAfterStep writes the pose out; a shared transform version tells the
 * body's own writes from outside ones.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <utility>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

namespace {
// The solid colliders that belong to the body on `root`: live ones on it and below it, not below another live
// body.
void CollectColliders(GameObject& object, const Rigidbody& self, bool isRoot, std::vector<Collider*>& out,
                      std::vector<Collider*>& volumes) {
    // A nested live body keeps its whole subtree, so the walk stops before taking anything there.
    // A disabled body has no object and does not stop it.
    if (!isRoot) {
        for (Rigidbody* other : object.GetComponents<Rigidbody>()) {
            if (other != &self && other->Object() != nullptr) {
                return;
            }
        }
    }
    for (Collider* collider : object.GetComponents<Collider>()) {
        if (collider->IsLive()) {
            (collider->IsTrigger() ? volumes : out).push_back(collider);
        }
    }
    Transform& transform = object.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        CollectColliders(transform.GetChild(i).GetGameObject(), self, false, out, volumes);
    }
}

btVector3 Factors(bool freezeX, bool freezeY, bool freezeZ) {
    return {freezeX ? 0.0f : 1.0f, freezeY ? 0.0f : 1.0f, freezeZ ? 0.0f : 1.0f};
}
}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// PhysicsObject, and destroying the unique_ptr needs the full type.
Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() = default;

// The live flag and the scene must be set first: Rebuild returns at once without them.
void Rigidbody::OnEnable() {
    _live = true;
    _scene = &GetScene().GetOrAddSystem<PhysicsScene>();
    Rebuild();
}

void Rigidbody::OnDisable() {
    _live = false;
    std::vector<Collider*> colliders = std::move(_colliders);
    Release();
    // Its colliders stay in the world as static geometry (or join a body further up).
    for (Collider* collider : colliders) {
        // A collider that another body has claimed since is left with that body.
        if (collider->_body == this) {
            collider->_body = nullptr;
            if (collider->IsLive()) {
                collider->Build();
            }
        }
    }
}

// The scene drops the body while its object still exists; only then is the object destroyed. A
// second call does nothing.
void Rigidbody::Release() {
    if (_object != nullptr) {
        _scene->RemoveBody(*this);
        _object.reset();
    }
}

void Rigidbody::Rebuild() {
    if (!_live || _scene == nullptr) {
        return;
    }
    Transform& transform = GetTransform();
    Vec3 velocity{0.0f};
    Vec3 angular{0.0f};
    Vec3 position = transform.Position();
    Quat rotation = transform.Rotation();
    // A body that already exists passes on its simulated state. This is read before Release, after
    // which the accessors fall back to zero velocity and the transform's pose.
    if (_object != nullptr) {
        velocity = Velocity();
        angular = AngularVelocity();
        position = Position();
        rotation = Rotation();
    }
    Release();
    // Clears the old back pointers first, so a collider that is no longer found below this body
    // does not keep pointing to it.
    for (Collider* collider : _colliders) {
        if (collider->_body == this) {
            collider->_body = nullptr;
        }
    }
    _colliders.clear();
    std::vector<Collider*> volumes;
    CollectColliders(GetGameObject(), *this, true, _colliders, volumes);

    std::vector<ShapePart> parts;
    std::vector<Rigidbody*> losers;  // an outer body that held some of these colliders before this one came
    // Parts are stored in the body's own frame. With the body at (10, 0, 0) turned 90 degrees
    // about Y, a collider centred at world (10, 0, -1) gets the local offset (1, 0, 0).
    const Quat inverse = glm::inverse(rotation);
    for (Collider* collider : _colliders) {
        // The former owner must be noted before _body is overwritten below. Each one is listed
        // once, however many colliders it loses, so it is rebuilt once.
        if (collider->_body != nullptr && collider->_body != this &&
            std::find(losers.begin(), losers.end(), collider->_body) == losers.end()) {
            losers.push_back(collider->_body);
        }
        collider->Release();  // drops a static object it had before this body came
        collider->_body = this;
        Transform& at = collider->GetTransform();
        const Vec3 scale = at.LossyScale();
        const Vec3 center = at.TransformPoint(collider->Center());
        parts.push_back(
            {collider->MakeShape(scale), inverse * (center - position), inverse * at.Rotation(), collider});
    }
    _object = std::make_unique<PhysicsObject>(std::move(parts),
                                              _kinematic ? MotionType::Kinematic : MotionType::Dynamic, false,
                                              GetGameObject().Layer(), _mass);
    _object->SetOwner(this);
    _object->Teleport(position, rotation);
    _scene->AddBody(*this);
    // Comes after AddBody, since entering the world resets the body's gravity.
    ApplySettings();
    if (!_kinematic) {
        _object->Body()->setLinearVelocity(ToBullet(velocity));
        _object->Body()->setAngularVelocity(ToBullet(angular));
    }
    // Marks the current transform as known, so the next SyncBeforeStep does not take it for a hand
    // move.
    _writtenVersion = transform.Version();
    // Must wait until _object exists: an outer body's search stops only at bodies that have an
    // object, so rebuilding it earlier would take the colliders back.
    for (Rigidbody* loser : losers) {
        loser->Rebuild();
    }
    // Trigger volumes below stay objects of their own; made before this body, they were fixed ones.
    for (Collider* volume : volumes) {
        if (volume->_static != nullptr && volume->_static->Type() == MotionType::Static) {
            volume->Build();
        }
    }
}

void Rigidbody::ApplySettings() {
    if (_object == nullptr) {
        return;
    }
    btRigidBody& body = *_object->Body();
    _object->SetMass(_mass);
    _object->SetType(_kinematic ? MotionType::Kinematic : MotionType::Dynamic);
    // Set after SetType, because a change of motion type re-adds the body and that resets gravity.
    // The flag keeps the world from giving its gravity to the body on later adds.
    if (_useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBullet(_scene->World().Gravity()));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    body.setDamping(_drag, _angularDrag);
    body.setFriction(_friction);
    // Continuous collision: a body that moves more than about half its thickness in one step is swept, so a
    // fast rider never passes through the thin snow surface.
    if (_object->PartCount() > 0) {
        btVector3 low;
        btVector3 high;
        body.getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 half = (high - low) * 0.5f;
        // Half of the smallest extent, at least 0.01, because Bullet reads a motion threshold of 0
        // as no sweeping. Bounds of 2 x 1 x 0.4 give 0.2, so the sweep starts at 0.1 per step (5
        // m/s at the 0.02 s step) with a sphere of radius 0.16.
        const float thickness = std::max(std::min({half.x(), half.y(), half.z()}), 0.01f);
        body.setCcdMotionThreshold(thickness * 0.5f);
        body.setCcdSweptSphereRadius(thickness * 0.8f);
    }
    // A set bit becomes factor 0. Constraints of 10 (position Y and rotation X) give linear (1, 0,
    // 1) and angular (0, 1, 1).
    body.setLinearFactor(Factors(_constraints & kFreezePositionX, _constraints & kFreezePositionY,
                                 _constraints & kFreezePositionZ));
    body.setAngularFactor(Factors(_constraints & kFreezeRotationX, _constraints & kFreezeRotationY,
                                  _constraints & kFreezeRotationZ));
    // The factors scale forces and impulses, not the velocity already present, so a newly locked
    // axis would go on drifting. With Y locked, (3, -2, 1) becomes (3, 0, 1).
    body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
    body.activate(true);
}

void Rigidbody::SetFriction(float friction) {
    _friction = std::max(friction, 0.0f);
    ApplySettings();
}

void Rigidbody::SetMass(float mass) {
    // Bullet treats a mass of 0 as immovable, so the floor keeps a dynamic body dynamic.
    _mass = std::max(mass, 1e-4f);
    ApplySettings();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic != _kinematic) {
        _kinematic = kinematic;
        ApplySettings();
    }
}

void Rigidbody::SetUseGravity(bool use) {
    _useGravity = use;
    ApplySettings();
}

void Rigidbody::SetDrag(float drag) {
    // Bullet keeps (1 - drag) of the velocity per second: 0.5 leaves half after one second, about
    // 0.986 of it per 0.02 s step, and 1 stops the body at once.
    _drag = std::clamp(drag, 0.0f, 1.0f);
    ApplySettings();
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = std::clamp(drag, 0.0f, 1.0f);
    ApplySettings();
}

void Rigidbody::SetConstraints(std::uint8_t constraints) {
    // Bits outside the six locks are dropped: 200 is stored as 8.
    _constraints = constraints & kFreezeAll;
    ApplySettings();
}

Vec3 Rigidbody::Velocity() const {
    return _object != nullptr ? ToGlm(_object->Body()->getLinearVelocity()) : Vec3(0.0f);
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
    if (_object != nullptr && !_kinematic) {
        // Locked axes take no velocity (Bullet would still integrate it).
        _object->Body()->setLinearVelocity(ToBullet(velocity) * _object->Body()->getLinearFactor());
        _object->Body()->activate(true);
    }
}

Vec3 Rigidbody::AngularVelocity() const {
    return _object != nullptr ? ToGlm(_object->Body()->getAngularVelocity()) : Vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
    if (_object != nullptr && !_kinematic) {
        _object->Body()->setAngularVelocity(ToBullet(velocity) * _object->Body()->getAngularFactor());
        _object->Body()->activate(true);
    }
}

void Rigidbody::AddImpulse(const Vec3& impulse) {
    if (_object != nullptr && !_kinematic) {
        // Bullet applies the mass and the locked axes itself, so no factor is needed here. At mass
        // 2, an impulse of (4, 0, 0) adds 2 m/s along X.
        _object->Body()->applyCentralImpulse(ToBullet(impulse));
        _object->Body()->activate(true);
    }
}

Vec3 Rigidbody::Position() const {
    return _object != nullptr ? _object->Position() : GetTransform().Position();
}

Quat Rigidbody::Rotation() const {
    return _object != nullptr ? _object->Rotation() : GetTransform().Rotation();
}

// Only stored until the next SyncBeforeStep; of several calls before a step, the last one wins.
void Rigidbody::MovePosition(const Vec3& position) {
    _movePosition = position;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    _moveRotation = glm::normalize(rotation);
}

void Rigidbody::SyncBeforeStep() {
    if (_object == nullptr) {
        return;
    }
    if (_object->Layer() != GetGameObject().Layer()) {
        _object->SetLayer(GetGameObject().Layer());
        ApplySettings();  // re-adding resets the body's gravity
    }
    Transform& transform = GetTransform();
    // A version other than the one last recorded means the transform was changed from outside.
    // Recording it makes the teleport happen once.
    if (transform.Version() != _writtenVersion) {
        _object->Teleport(transform.Position(), transform.Rotation());
        _writtenVersion = transform.Version();
    }
    if (!_movePosition && !_moveRotation) {
        return;
    }
    // Read after the hand-move teleport, so a queued position alone keeps the rotation just set by
    // hand, and the other way round.
    const Vec3 position = _movePosition.value_or(_object->Position());
    const Quat rotation = _moveRotation.value_or(_object->Rotation());
    _movePosition.reset();
    _moveRotation.reset();
    _moved = true;
    if (_kinematic) {
        // Only the current pose moves: Bullet derives the body's velocity from the step between the two.
        _object->Bullet().setWorldTransform(ToBullet(position, rotation));
        _object->Body()->activate(true);
    } else {
        _object->Teleport(position, rotation);
    }
}

void Rigidbody::SyncAfterStep() {
    // Cleared even when the function returns early, so the flag speaks for one step only.
    const bool moved = std::exchange(_moved, false);
    // A sleeping body, or a kinematic one without a queued move, has no new pose to write.
    if (_object == nullptr || !_object->Bullet().isActive() || (_kinematic && !moved)) {
        return;
    }
    Transform& transform = GetTransform();
    transform.SetPositionAndRotation(_object->Position(), _object->Rotation());
    // Reading a world value settles the transform, so that a later move by hand shows as a new version.
    (void)transform.Position();
    // Without this, the write above would look like a hand move and teleport the body at the next
    // step.
    _writtenVersion = transform.Version();
}

}  // namespace engine
