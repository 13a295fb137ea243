/*
 * Owns the Bullet simulation and offers stepping, contact events and casts on top of it. Add and
 * Remove keep Bullet's own list, the id map and the insertion order in agreement. Step refreshes
 * pair filtering when the layer matrix has changed, notes velocities, runs one Bullet step and
 * compares the touching pairs with those of the step before to make enter and exit events. Casts
 * filter by layer and turn the closest hit into an object and the owner of the part that was hit.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/SphereSweep.h"

namespace engine {

namespace {

// Longest cast handed to Bullet; longer casts lose precision and gain nothing on a race track.
constexpr float c_maxCastDistance = 100000.0f;
// A sweep that hits at (almost) its start began inside that object.
constexpr float c_startOverlapFraction = 1e-6f;

// Bullet asks this when the bounds of two objects start to overlap and then keeps the pair. A
// later change of layer, type or matrix is therefore not noticed until Refilter takes the object
// out and puts it back.
class LayerPairFilter : public btOverlapFilterCallback {
  public:
    explicit LayerPairFilter(const PhysicsWorld& world) : _world(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const auto* a = PhysicsObject::From(static_cast<btCollisionObject*>(proxy0->m_clientObject));
        const auto* b = PhysicsObject::From(static_cast<btCollisionObject*>(proxy1->m_clientObject));
        if (a == nullptr || b == nullptr) {
            // Not one of ours (a ghost object someone added by hand): Bullet's own group/mask rule.
            return (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
                   (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;
        }
        return _world.PairWanted(*a, *b);
    }

  private:
    const PhysicsWorld& _world;
};

// Layer 3 is bit 8 of the mask, so a mask of 8 accepts that layer alone. Objects without a
// PhysicsObject are refused, which is why the casts may use hit.object without a null check.
bool Accepts(const btCollisionObject* object, std::uint32_t layerMask, bool hitTriggers) {
    const PhysicsObject* owner = PhysicsObject::From(object);
    if (owner == nullptr || (layerMask & (1u << owner->Layer())) == 0) {
        return false;
    }
    return hitTriggers || !owner->IsTrigger();
}

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, std::uint32_t mask, bool triggers)
        : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(static_cast<btCollisionObject*>(proxy->m_clientObject), layerMask, hitTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a convex child of a compound, Bullet puts the child's number in m_triangleIndex; a
        // shape with no such info counts as part 0.
        part = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : 0;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    std::uint32_t layerMask;
    bool hitTriggers;
    int part = 0;
};

// Closest sweep hit against one object, remembering whether the sweep began inside it.
struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
    ClosestSweep(const btVector3& from, const btVector3& to) : ClosestConvexResultCallback(from, to) {}
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // Returning the old closest fraction without calling the base class leaves the hit
        // unrecorded. On a 100 m sweep the limit of 1e-6 is a tenth of a millimetre.
        if (result.m_hitFraction <= c_startOverlapFraction) {
            startsInside = true;
            return m_closestHitFraction;
        }
        part = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : 0;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    bool startsInside = false;
    int part = 0;
};

struct Candidates : btBroadphaseAabbCallback {
    Candidates(std::uint32_t mask, bool triggers) : layerMask(mask), hitTriggers(triggers) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (Accepts(object, layerMask, hitTriggers)) {
            found.push_back(object);
        }
        // True asks the broadphase to go on, so the list holds each accepted object and not just
        // the first.
        return true;
    }
    std::uint32_t layerMask;
    bool hitTriggers;
    std::vector<btCollisionObject*> found;
};

struct AnyCandidate : btBroadphaseAabbCallback {
    AnyCandidate(std::uint32_t mask, bool triggers) : layerMask(mask), hitTriggers(triggers) {}
    bool process(const btBroadphaseProxy* proxy) override {
        // Testing any first makes further calls cheap even if the broadphase goes on after a false
        // return.
        if (!any && Accepts(static_cast<btCollisionObject*>(proxy->m_clientObject), layerMask, hitTriggers)) {
            any = true;
        }
        return !any;
    }
    std::uint32_t layerMask;
    bool hitTriggers;
    bool any = false;
};

// Dynamic bodies: their velocity before the step that made the contact (the solver has already spent it);
// kinematic bodies: the velocity of their move.
glm::vec3 ImpactVelocity(const btCollisionObject* object) {
    const PhysicsObject* owner = PhysicsObject::From(object);
    // Static objects stop here, so Body() below is not null: the other two types are rigid bodies.
    if (owner == nullptr || owner->Type() == MotionType::Static) {
        return glm::vec3(0.0f);
    }
    return owner->Type() == MotionType::Dynamic ? owner->VelocityBeforeStep()
                                                : ToGlm(owner->Body()->getLinearVelocity());
}

struct OverlapProbe : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Strictly below zero: a sphere that just touches the surface does not count as being
        // inside, so a cast from there can still hit the object.
        overlaps = overlaps || point.getDistance() < 0.0f;
        return 0.0f;
    }
    bool overlaps = false;
};

// Whether the sphere at the start of a sweep already overlaps the object. A contact test is far cheaper than
// the sweep against a triangle mesh (sphere-triangle contacts are solved directly), so objects the cast must
// ignore cost little.
bool StartsInside(btCollisionWorld& world, btSphereShape& sphere, const btTransform& start,
                  const btCollisionObject* object) {
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(start);
    OverlapProbe callback;
    world.contactPairTest(&probe, const_cast<btCollisionObject*>(object), callback);
    return callback.overlaps;
}

// On a shape that is no compound the index may be a triangle number: triangle 512 of a track mesh
// must become part 0, since the object has a single part.
int PartIndexOf(const btCollisionObject* object, int index) {
    return object->getCollisionShape()->isCompound() ? index : 0;
}

bool NormalisedDirection(const glm::vec3& direction, btVector3& out) {
    const float length = glm::length(direction);
    // Written as a negated comparison so that a NaN length fails too; a plain less-than test would
    // let it through to the division.
    if (!(length > 1e-6f) || !std::isfinite(length)) {
        return false;
    }
    out = ToBullet(direction / length);
    return true;
}

}  // namespace

// The Bullet world gets plain pointers to the dispatcher, broadphase, solver and configuration, so
// these must be built before it and outlive it. The filter keeps a reference to this object, which
// ties it to this address.
PhysicsWorld::PhysicsWorld()
    : _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get())),
      _filter(std::make_unique<LayerPairFilter>(*this)),
      _ghostPairs(std::make_unique<btGhostPairCallback>()) {
    _world->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    // Ghost objects (if any are added by hand) need this to see their overlaps.
    _world->getPairCache()->setInternalGhostPairCallback(_ghostPairs.get());
    // Static geometry keeps its bounds; moved objects update theirs explicitly.
    _world->setForceUpdateAllAabbs(false);
    _filteredMatrixVersion = _matrix.Version();
}

PhysicsWorld::~PhysicsWorld() {
    // Remove takes the object out of _order, so the loop ends. It also clears the object's world
    // pointer, so an object that outlives the world does not call into it from its own destructor.
    while (!_order.empty()) {
        Remove(*_order.back());
    }
    _world->getPairCache()->setInternalGhostPairCallback(nullptr);
}

void PhysicsWorld::Add(PhysicsObject& object) {
    if (object._world == this) {
        return;
    }
    if (object._world != nullptr) {
        // An object belongs to one world at a time, so it leaves the old one first; adding it
        // twice to the same world does nothing.
        object._world->Remove(object);
    }
    AddToBullet(object);
    object._world = this;
    _objects[object.Id()] = &object;
    _order.push_back(&object);
}

void PhysicsWorld::AddToBullet(PhysicsObject& object) {
    // Layer 31 becomes the sign bit of the int, which is harmless as the bits are just masked.
    // Between two PhysicsObjects the pair filter decides instead; group and mask count against
    // foreign objects.
    const int group = static_cast<int>(1u << object.Layer());
    const int mask = static_cast<int>(_matrix.CollisionMask(object.Layer()));
    if (object.Body() != nullptr) {
        _world->addRigidBody(object.Body(), group, mask);
    } else {
        _world->addCollisionObject(&object.Bullet(), group, mask);
    }
}

void PhysicsWorld::RemoveFromBullet(PhysicsObject& object) {
    if (object.Body() != nullptr) {
        _world->removeRigidBody(object.Body());
    } else {
        _world->removeCollisionObject(&object.Bullet());
    }
}

// Taking the object out drops Bullet's cached pairs, and putting it back makes the filter judge
// them anew. Unlike Remove, this leaves _touching alone, so a contact that lasts through it raises
// no second enter event.
void PhysicsWorld::Refilter(PhysicsObject& object) {
    if (object._world == this) {
        RemoveFromBullet(object);
        AddToBullet(object);
    }
}

void PhysicsWorld::Remove(PhysicsObject& object) {
    if (object._world != this) {
        return;
    }
    RemoveFromBullet(object);
    object._world = nullptr;
    _objects.erase(object.Id());
    _order.erase(std::find(_order.begin(), _order.end(), &object));
    // The pairs are forgotten without exit events, so whoever removes an object must not wait for
    // a trigger exit from it.
    ForgetPairsOf(object.Id());
}

PhysicsObject* PhysicsWorld::Find(std::uint64_t id) const {
    auto it = _objects.find(id);
    return it != _objects.end() ? it->second : nullptr;
}

void PhysicsWorld::ForgetPairsOf(std::uint64_t id) {
    std::erase_if(_touching, [id](const auto& entry) { return entry.first.a == id || entry.first.b == id; });
}

void PhysicsWorld::ObjectMoved(PhysicsObject& object) {
    if (object._world == this) {
        _world->updateSingleAabb(&object.Bullet());
    }
}

// Decides whether two objects may form a pair; the order of a and b matters only to the matrix
// lookup. For example, a kinematic trigger meets static walls, but a kinematic solid passes
// through them, and two triggers ignore each other.
bool PhysicsWorld::PairWanted(const PhysicsObject& a, const PhysicsObject& b) const {
    if (!_matrix.LayersCollide(a.Layer(), b.Layer())) {
        return false;
    }
    if (a.PartCount() == 0 || b.PartCount() == 0 || (a.IsTrigger() && b.IsTrigger())) {
        return false;
    }
    // This holds for triggers as well: a static trigger does not report static geometry.
    if (a.Type() == MotionType::Static && b.Type() == MotionType::Static) {
        return false;
    }
    // Two code-moved / fixed solids never push each other; only a trigger cares that they meet.
    if (a.Type() != MotionType::Dynamic && b.Type() != MotionType::Dynamic) {
        return a.IsTrigger() || b.IsTrigger();
    }
    return true;
}

void PhysicsWorld::RefilterAll() {
    for (PhysicsObject* object : _order) {
        // Refilter leaves _order untouched, so it can be called while looping over it.
        Refilter(*object);
    }
    _filteredMatrixVersion = _matrix.Version();
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    _world->setGravity(ToBullet(gravity));
}

glm::vec3 PhysicsWorld::Gravity() const {
    return ToGlm(_world->getGravity());
}

void PhysicsWorld::Step(float dt) {
    // A change to the matrix takes effect here, at the next step, and costs one pass over the
    // objects however many layer pairs were changed.
    if (_filteredMatrixVersion != _matrix.Version()) {
        RefilterAll();
    }
    for (PhysicsObject* object : _order) {
        if (object->Type() == MotionType::Dynamic) {
            // Must be read before the simulation: a body that lands at 5 m/s may already be at
            // rest afterwards, and the event would report no impact.
            object->_velocityBeforeStep = ToGlm(object->Body()->getLinearVelocity());
        }
    }
    // With a dt of zero, a negative one or NaN nothing moves, but events are still collected from
    // the contacts Bullet holds.
    if (dt > 0.0f) {
        // maxSubSteps 0: exactly one internal step of dt, no interpolation of motion states.
        _world->stepSimulation(dt, 0, dt);
    }
    CollectEvents();
}

// Builds the set of pairs touching now, compares it with _touching from the last call and emits an
// enter for each new pair and an exit for each lost one. Both sets are ordered maps, so events
// come out in key order, with enters before exits.
void PhysicsWorld::CollectEvents() {
    _events.clear();
    struct Current {
        bool deep = false;
        bool trigger = false;
        const btPersistentManifold* manifold = nullptr;
        bool swapped = false;
    };
    std::map<PairKey, Current> current;
    const int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = _dispatcher->getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0) {
            continue;
        }
        const PhysicsObject* a = PhysicsObject::From(manifold->getBody0());
        const PhysicsObject* b = PhysicsObject::From(manifold->getBody1());
        if (a == nullptr || b == nullptr || a->World() != this || b->World() != this) {
            continue;
        }
        const btManifoldPoint& first = manifold->getContactPoint(0);
        PairKey key{a->Id(), b->Id(), PartIndexOf(manifold->getBody0(), first.m_index0),
                    PartIndexOf(manifold->getBody1(), first.m_index1)};
        bool swapped = false;
        // Bullet may list a pair either way round, so the lower id goes first to keep the key the
        // same from step to step. Body0 with id 7 and body1 with id 3 give a = 3 and b = 7, with
        // their parts exchanged as well.
        if (key.a > key.b) {
            std::swap(key.a, key.b);
            std::swap(key.partA, key.partB);
            swapped = true;
        }
        // The entry is made even if no point passes the test below, since a pair that touched
        // before lasts on any remaining point.
        Current& entry = current[key];
        entry.trigger = a->IsTrigger() || b->IsTrigger();
        // Solids touch as soon as the solver holds a contact point (it acts before the shapes overlap);
        // triggers only when the shapes really overlap.
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            // With a gap of 0.01 a solid pair counts as touching, but a trigger pair does not
            // until the distance is 0 or less.
            if (!entry.trigger || manifold->getContactPoint(p).getDistance() <= 0.0f) {
                // Several manifolds can share a key. The first one with a qualifying point
                // supplies the event's data, even if a manifold without one was stored before it.
                if (!entry.deep) {
                    entry.manifold = manifold;
                    entry.swapped = swapped;
                }
                entry.deep = true;
                break;
            }
        }
        if (entry.manifold == nullptr) {
            entry.manifold = manifold;
            entry.swapped = swapped;
        }
    }

    std::map<PairKey, bool> touching;
    for (const auto& [key, entry] : current) {
        // Starting needs a qualifying point and lasting does not, so a trigger pair that hovers
        // around zero distance does not flicker between enter and exit.
        const bool was = _touching.contains(key);
        // Touching lasts while Bullet keeps any point of the pair.
        if (!was && !entry.deep) {
            continue;
        }
        // The trigger flag is kept with the pair, because an exit is made later, when there may be
        // no manifold left to tell which kind it was.
        touching.emplace(key, entry.trigger);
        if (was) {
            continue;
        }
        ContactEvent event;
        event.kind = entry.trigger ? ContactEvent::Kind::TriggerEnter : ContactEvent::Kind::CollisionEnter;
        event.objectA = key.a;
        event.objectB = key.b;
        event.partA = key.partA;
        event.partB = key.partB;
        // Undoes the exchange of ids, so that bodyA is the object named by objectA. The normal is
        // turned round for the same reason and ends up pointing toward A.
        const btCollisionObject* bodyA =
            entry.swapped ? entry.manifold->getBody1() : entry.manifold->getBody0();
        const btCollisionObject* bodyB =
            entry.swapped ? entry.manifold->getBody0() : entry.manifold->getBody1();
        // The velocity of A as seen from B: a body falling at 5 m/s onto static ground gives (0,
        // -5, 0) if it is A and (0, 5, 0) if it is B.
        event.relativeVelocity = ImpactVelocity(bodyA) - ImpactVelocity(bodyB);
        if (!entry.trigger) {
            const int count =
                std::min(entry.manifold->getNumContacts(), static_cast<int>(event.points.size()));
            // Points beyond the size of the event's array are left out.
            for (int p = 0; p < count; ++p) {
                const btManifoldPoint& point = entry.manifold->getContactPoint(p);
                ContactPointData& data = event.points[static_cast<std::size_t>(event.pointCount++)];
                // The middle between the two surface points, which differ when the shapes overlap
                // or are still slightly apart.
                data.point = ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
                // Bullet's normal lies on body1 pointing toward body0.
                data.normal = ToGlm(entry.swapped ? -point.m_normalWorldOnB : point.m_normalWorldOnB);
                data.separation = point.getDistance();
            }
        }
        _events.push_back(event);
    }
    for (const auto& [key, trigger] : _touching) {
        if (!touching.contains(key)) {
            ContactEvent event;
            event.kind = trigger ? ContactEvent::Kind::TriggerExit : ContactEvent::Kind::CollisionExit;
            event.objectA = key.a;
            event.objectB = key.b;
            event.partA = key.partA;
            event.partB = key.partB;
            _events.push_back(event);
        }
    }
    // Replaced only after the exits were found, since those are the old pairs missing from the new
    // set.
    _touching = std::move(touching);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           std::uint32_t layerMask, CastHit& hit, bool hitTriggers) const {
    btVector3 dir;
    // The negated comparison also refuses a NaN distance. An infinite one passes and is cut to
    // c_maxCastDistance below.
    if (!NormalisedDirection(direction, dir) || !(maxDistance > 0.0f) || layerMask == 0) {
        return false;
    }
    const float distance = std::min(maxDistance, c_maxCastDistance);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = from + dir * distance;
    ClosestRay callback(from, to, layerMask, hitTriggers);
    _world->rayTest(from, to, callback);
    if (!callback.hasHit()) {
        return false;
    }
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.normal = ToGlm(callback.m_hitNormalWorld.normalized());
    // The fraction refers to the shortened ray, so it is multiplied by distance and not by
    // maxDistance: 0.25 of a 40 m ray is 10 m.
    hit.distance = callback.m_closestHitFraction * distance;
    hit.object = PhysicsObject::From(callback.m_collisionObject);
    hit.part = hit.object->PartOwner(PartIndexOf(callback.m_collisionObject, callback.part));
    return true;
}

// Finds the nearest object a moving sphere meets. The broadphase gives candidates near the path,
// and each is swept only as far as the best hit so far. Objects that the sphere already overlaps
// at the start are passed over, so a cast can begin inside something. hit is written only on
// success.
bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              float maxDistance, std::uint32_t layerMask, CastHit& hit,
                              bool hitTriggers) const {
    btVector3 dir;
    if (!NormalisedDirection(direction, dir) || !(maxDistance > 0.0f) || !(radius > 0.0f) || layerMask == 0) {
        return false;
    }
    const float distance = std::min(maxDistance, c_maxCastDistance);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = from + dir * distance;
    const btVector3 extent(radius, radius, radius);
    Candidates candidates(layerMask, hitTriggers);
    btVector3 low = from;
    btVector3 high = from;
    // Gives the box around both ends, which then grows by the radius. From x = 2 to x = -3 with
    // radius 0.5, it spans -3.5 to 2.5.
    low.setMin(to);
    high.setMax(to);
    _broadphase->aabbTest(low - extent, high + extent, candidates);
    if (candidates.found.empty()) {
        return false;
    }
    // Simple shapes first: their hit shortens the sweep that the expensive triangle meshes must still run.
    std::stable_partition(
        candidates.found.begin(), candidates.found.end(),
        [](const btCollisionObject* object) { return !object->getCollisionShape()->isConcave(); });
    btSphereShape sphere(radius);
    const btTransform start(btQuaternion::getIdentity(), from);
    float best = distance;
    const btCollisionObject* bestObject = nullptr;
    btVector3 bestPoint(0, 0, 0);
    btVector3 bestNormal(0, 1, 0);
    int bestPart = 0;
    for (const btCollisionObject* object : candidates.found) {
        // This matches an object whose own shape is the mesh. A mesh inside a compound reports the
        // compound's type and takes the general path below.
        if (object->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
            // Track meshes: the exact per-triangle sweep.
            SphereSweep sweep;
            const auto& mesh = static_cast<const btBvhTriangleMeshShape&>(*object->getCollisionShape());
            // The current best is handed over as the length of the sweep. The null test after it
            // lets a first hit at exactly the full distance count, which the strict comparison
            // alone would refuse.
            if (sweep.Run(mesh, object->getWorldTransform(), origin, radius, ToGlm(dir), best) ==
                    SphereSweep::Result::Hit &&
                (sweep.distance < best || bestObject == nullptr)) {
                best = sweep.distance;
                bestObject = object;
                bestPoint = ToBullet(sweep.point);
                bestNormal = ToBullet(sweep.normal);
                bestPart = 0;
            }
            continue;
        }
        // Done before the sweep because an overlapping object must not hide what lies behind it;
        // the sweep's own startsInside flag catches starts that the contact test did not.
        if (StartsInside(*_world, sphere, start, object)) {
            continue;
        }
        const btVector3 end = from + dir * best;
        ClosestSweep sweep(from, end);
        btCollisionWorld::objectQuerySingle(&sphere, start, btTransform(btQuaternion::getIdentity(), end),
                                            const_cast<btCollisionObject*>(object),
                                            object->getCollisionShape(), object->getWorldTransform(), sweep,
                                            0.0f);
        if (sweep.startsInside || !sweep.hasHit()) {
            continue;
        }
        // The fraction is of the shortened sweep, not the full distance: if an earlier object was
        // hit at 20 m, a fraction of 0.5 here means 10 m.
        const float hitDistance = sweep.m_closestHitFraction * best;
        if (hitDistance < best || bestObject == nullptr) {
            best = hitDistance;
            bestObject = object;
            bestPoint = sweep.m_hitPointWorld;
            bestNormal = sweep.m_hitNormalWorld;
            bestPart = sweep.part;
        }
    }
    if (bestObject == nullptr) {
        return false;
    }
    hit.point = ToGlm(bestPoint);
    hit.normal = ToGlm(bestNormal.normalized());
    hit.distance = best;
    hit.object = PhysicsObject::From(bestObject);
    hit.part = hit.object->PartOwner(PartIndexOf(bestObject, bestPart));
    return true;
}

// Reports a hit on the wanted layers only when nothing else in layerMask is met sooner. With a
// wanted rail at 12 m, a wall at 8 m makes it fail, while a wall at exactly 12 m does not, since a
// tie goes to the wanted object.
bool PhysicsWorld::SphereCastFirstHitIn(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                        float maxDistance, std::uint32_t layerMask,
                                        std::uint32_t wantedLayers, CastHit& hit) const {
    // Wanted layers outside layerMask are dropped, and if none remain there is nothing to look
    // for.
    wantedLayers &= layerMask;
    btVector3 dir;
    if (wantedLayers == 0 || !NormalisedDirection(direction, dir) || !(maxDistance > 0.0f) ||
        !(radius > 0.0f)) {
        return false;
    }
    const float distance = std::min(maxDistance, c_maxCastDistance);
    const glm::vec3 end = origin + ToGlm(dir) * distance;
    const glm::vec3 extent(radius);
    // A cheap bounds test that ends most hopeless casts before any shape is swept.
    if (!AnyInBounds(glm::min(origin, end) - extent, glm::max(origin, end) + extent, wantedLayers)) {
        return false;
    }
    // The nearest wanted hit first (cheap shapes such as rail boxes), then whether anything else comes
    // before.
    CastHit wanted;
    if (!SphereCast(origin, radius, direction, maxDistance, wantedLayers, wanted)) {
        return false;
    }
    CastHit other;
    const std::uint32_t others = layerMask & ~wantedLayers;
    // The second cast runs only up to the wanted hit, since things behind it cannot block it. At
    // distance 0 nothing can come before, so it is skipped.
    if (others != 0 && wanted.distance > 0.0f &&
        SphereCast(origin, radius, direction, wanted.distance, others, other) &&
        other.distance < wanted.distance) {
        return false;
    }
    hit = wanted;
    return true;
}

// Compares bounding boxes, not shapes, so true means that something may be there, while false
// rules out accepted objects in the box.
bool PhysicsWorld::AnyInBounds(const glm::vec3& min, const glm::vec3& max, std::uint32_t layerMask,
                               bool includeTriggers) const {
    AnyCandidate callback(layerMask, includeTriggers);
    _broadphase->aabbTest(ToBullet(min), ToBullet(max), callback);
    return callback.any;
}

}  // namespace engine
