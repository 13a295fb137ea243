/*
 * Runs one scene's physics and turns contact results into component callbacks. FixedStep carries
 * transforms into the world, steps it and writes poses back; AfterFixedStep then delivers the
 * events that the step left in the world. The scene holds plain pointers to registered static
 * colliders and bodies, whose PhysicsObjects stay with them, so they must be taken out before they
 * die. Events name objects by id and part, and Deliver resolves these just before use because
 * callbacks may destroy things.
 */
#include "engine/physics/PhysicsScene.h"

#include <algorithm>

#include "engine/core/Collision.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// The cast back from void* is valid only if the owner was stored as a Collider*, not as a pointer
// to some derived or other type. Null comes back for an object that is gone or has no parts.
Collider* PartCollider(const PhysicsObject* object, int part) {
    return object != nullptr ? static_cast<Collider*>(object->PartOwner(part)) : nullptr;
}

// The cast fills hit while the call's arguments are evaluated, and hit comes in by reference, so
// its part is already set when read here. On a miss the collider is left alone.
bool WithCollider(bool found, CastHit& hit) {
    if (found) {
        hit.collider = static_cast<Collider*>(hit.part);
    }
    return found;
}

// The enabled components that hear about a collider: those on its object and, when it is part of a body
// elsewhere up the tree, those on the body's object. Taken as references first, because a callback may add or
// remove components.
std::vector<Ref<Component>> Receivers(Collider& collider) {
    std::vector<Ref<Component>> out;
    // The second slot is filled only when the body sits on a different object, so components
    // beside both collider and body are not told twice.
    GameObject* objects[2] = {&collider.GetGameObject(), nullptr};
    if (Rigidbody* body = collider.AttachedRigidbody();
        body != nullptr && &body->GetGameObject() != objects[0]) {
        objects[1] = &body->GetGameObject();
    }
    for (GameObject* object : objects) {
        if (object == nullptr) {
            continue;
        }
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            out.emplace_back(&object->GetComponentAt(i));
        }
    }
    return out;
}

template <class F>
void Notify(Collider& collider, F&& call) {
    for (const Ref<Component>& receiver : Receivers(collider)) {
        Component* component = receiver.Get();
        // Checked again for each receiver, since an earlier callback in this loop may have
        // destroyed or disabled a later one.
        if (component != nullptr && !component->IsDestroyPending() && component->IsActiveAndEnabled()) {
            call(*component);
        }
    }
}

// Gives the event as seen from one side. With a normal of (0, 1, 0) and a relative velocity of (0,
// -5, 0), A gets both as they are and B gets (0, -1, 0) and (0, 5, 0). Separation is a distance,
// so it keeps its sign.
Collision MakeCollision(const ContactEvent& event, Collider& other, bool selfIsA) {
    Collision collision;
    collision.collider = &other;
    collision.gameObject = &other.GetGameObject();
    const float sign = selfIsA ? 1.0f : -1.0f;  // event normals lie on B, pointing toward A
    collision.relativeVelocity = event.relativeVelocity * sign;
    collision.contactCount = static_cast<std::size_t>(std::max(event.pointCount, 0));
    for (std::size_t i = 0; i < collision.contactCount && i < collision.contacts.size(); ++i) {
        const ContactPointData& point = event.points[i];
        collision.contacts[i] = {point.point, point.normal * sign, point.separation};
    }
    return collision;
}

}  // namespace

PhysicsScene::PhysicsScene() {
    _world.Matrix() = DefaultMatrix();
}

PhysicsScene::~PhysicsScene() {
    // Colliders and bodies still registered (their objects moved to another scene) leave physics instead of
    // keeping a system that is gone.
    for (Collider* collider : std::vector<Collider*>(_statics)) {
        // Dropping the objects here, in the destructor's body, matters: they leave _world on
        // destruction, and _world as a member is still alive at this point.
        collider->_static.reset();
        collider->_scene = nullptr;
    }
    for (Rigidbody* body : std::vector<Rigidbody*>(_bodies)) {
        body->_object.reset();
        body->_scene = nullptr;
    }
}

CollisionMatrix& PhysicsScene::DefaultMatrix() {
    static CollisionMatrix matrix;
    return matrix;
}

bool PhysicsScene::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           std::uint32_t layerMask, CastHit& hit, bool hitTriggers) const {
    return WithCollider(_world.Raycast(origin, direction, maxDistance, layerMask, hit, hitTriggers), hit);
}

bool PhysicsScene::SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                              std::uint32_t layerMask, CastHit& hit, bool hitTriggers) const {
    return WithCollider(
        _world.SphereCast(origin, radius, direction, maxDistance, layerMask, hit, hitTriggers), hit);
}

bool PhysicsScene::SphereCastFirstHitIn(const Vec3& origin, float radius, const Vec3& direction,
                                        float maxDistance, std::uint32_t layerMask,
                                        std::uint32_t wantedLayers, CastHit& hit) const {
    return WithCollider(
        _world.SphereCastFirstHitIn(origin, radius, direction, maxDistance, layerMask, wantedLayers, hit),
        hit);
}

void PhysicsScene::Simulate(float dt) {
    FixedStep(dt);
    AfterFixedStep();
}

void PhysicsScene::FixedStep(float fixedDt) {
    // Statics go first, then bodies, so the step sees all poses of this frame; poses are read back
    // only after the step has moved them.
    SyncStatics();
    for (Rigidbody* body : _bodies) {
        body->SyncBeforeStep();
    }
    _world.Step(fixedDt);
    for (Rigidbody* body : _bodies) {
        body->SyncAfterStep();
    }
}

void PhysicsScene::AfterFixedStep() {
    Deliver();
}

void PhysicsScene::OnSceneUnload() {
    // The objects' OnDisable calls take everything out; nothing is delivered any more.
}

void PhysicsScene::SyncStatics() {
    for (Collider* collider : _statics) {
        PhysicsObject& object = *collider->_static;
        const GameObject& owner = collider->GetGameObject();
        if (object.Layer() != owner.Layer()) {
            object.SetLayer(owner.Layer());
        }
        const Transform& transform = owner.GetTransform();
        // The version stamp lets unmoved geometry skip the teleport and the bounds update that
        // comes with it. Only position and rotation are carried over here.
        if (transform.Version() != collider->_placedVersion) {
            object.Teleport(transform.Position(), transform.Rotation());
            collider->_placedVersion = transform.Version();
        }
    }
}

void PhysicsScene::Deliver() {
    // A copy, because a callback that steps the world again would clear the world's own list
    // during this loop.
    const std::vector<ContactEvent> events = _world.Events();
    for (const ContactEvent& event : events) {
        Ref<Collider> a = PartCollider(_world.Find(event.objectA), event.partA);
        Ref<Collider> b = PartCollider(_world.Find(event.objectB), event.partB);
        // An object removed since the step is no longer found by its id, so its event is dropped
        // here.
        if (!a || !b) {
            continue;
        }
        switch (event.kind) {
            case ContactEvent::Kind::TriggerEnter:
                // b is tested again inside the lambda because one receiver's callback may destroy
                // the other collider before the next receiver is called.
                Notify(*a, [&](Component& c) {
                    if (b)
                        c.OnTriggerEnter(*b);
                });
                if (b)
                    Notify(*b, [&](Component& c) {
                        if (a)
                            c.OnTriggerEnter(*a);
                    });
                break;
            case ContactEvent::Kind::TriggerExit:
                Notify(*a, [&](Component& c) {
                    if (b)
                        c.OnTriggerExit(*b);
                });
                if (b)
                    Notify(*b, [&](Component& c) {
                        if (a)
                            c.OnTriggerExit(*a);
                    });
                break;
            case ContactEvent::Kind::CollisionEnter: {
                // Both views are built before any callback runs, since making B's view reads a,
                // which A's receivers may destroy.
                const Collision forA = MakeCollision(event, *b, true);
                const Collision forB = MakeCollision(event, *a, false);
                Notify(*a, [&](Component& c) { c.OnCollisionEnter(forA); });
                if (b)
                    Notify(*b, [&](Component& c) { c.OnCollisionEnter(forB); });
                break;
            }
            // The world reports solids parting, but no component callback is made for it.
            case ContactEvent::Kind::CollisionExit:
                break;
        }
    }
}

void PhysicsScene::AddStatic(Collider& collider) {
    _world.Add(*collider._static);
    _statics.push_back(&collider);
}

void PhysicsScene::RemoveStatic(Collider& collider) {
    // The pointer leaves the list even when the collider has no physics object, so SyncStatics
    // cannot meet a collider without one.
    std::erase(_statics, &collider);
    if (collider._static != nullptr) {
        _world.Remove(*collider._static);
    }
}

void PhysicsScene::AddBody(Rigidbody& body) {
    _world.Add(*body._object);
    _bodies.push_back(&body);
}

void PhysicsScene::RemoveBody(Rigidbody& body) {
    std::erase(_bodies, &body);
    if (body._object != nullptr) {
        _world.Remove(*body._object);
    }
}

}  // namespace engine
