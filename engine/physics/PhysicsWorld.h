#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/CastHit.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/ContactEvent.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btGhostPairCallback;
class btOverlapFilterCallback;

namespace engine {

class PhysicsObject;

// A Bullet dynamics world: objects, one fixed step at a time, closest-hit casts against layer masks, and the
// trigger / collision changes of the last step. Units are metres and seconds, Y is up.
class PhysicsWorld {
  public:
    static constexpr float c_fixedStep = 0.02f;
    static constexpr std::uint32_t c_allLayers = 0xFFFFFFFFu;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // An object belongs to at most one world; adding it to another takes it out of the first.
    void Add(PhysicsObject& object);
    // Takes the object out; its touching pairs are forgotten without exit events.
    void Remove(PhysicsObject& object);
    PhysicsObject* Find(std::uint64_t id) const;
    std::size_t ObjectCount() const { return _objects.size(); }

    // One simulation step of exactly dt seconds (no substeps, no interpolation), then the contact changes.
    void Step(float dt = c_fixedStep);
    // Trigger enter/exit and collision enter/exit of the last Step, in a stable order.
    const std::vector<ContactEvent>& Events() const { return _events; }

    CollisionMatrix& Matrix() { return _matrix; }
    const CollisionMatrix& Matrix() const { return _matrix; }
    void SetGravity(const glm::vec3& gravity);
    glm::vec3 Gravity() const;

    // Closest hit of a line from origin along direction (normalised here) within maxDistance, against objects
    // on layers in layerMask. Triggers are skipped unless hitTriggers. Shapes containing the origin are not
    // hit.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 std::uint32_t layerMask, CastHit& hit, bool hitTriggers = false) const;
    // Closest hit of a sphere swept from origin along direction. Objects the sphere already overlaps at the
    // origin are ignored (they cannot be the first thing it runs into).
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                    std::uint32_t layerMask, CastHit& hit, bool hitTriggers = false) const;
    // The same sweep against layerMask, answering only whether its first hit lies on a layer of wantedLayers
    // (hit is filled then). Exact, and cheap when nothing of wantedLayers is near: with no such object inside
    // the swept bounds the first hit cannot be one, so no shape is tested at all.
    bool SphereCastFirstHitIn(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              float maxDistance, std::uint32_t layerMask, std::uint32_t wantedLayers,
                              CastHit& hit) const;
    // Whether any object on layerMask has bounds overlapping the box (broadphase only).
    bool AnyInBounds(const glm::vec3& min, const glm::vec3& max, std::uint32_t layerMask,
                     bool includeTriggers = false) const;

    // Whether a pair of objects is simulated at all (layers, static/kinematic/trigger rules).
    bool PairWanted(const PhysicsObject& a, const PhysicsObject& b) const;

    btDiscreteDynamicsWorld& Bullet() { return *_world; }

  private:
    friend class PhysicsObject;
    struct PairKey {
        std::uint64_t a, b;
        int partA, partB;
        auto operator<=>(const PairKey&) const = default;
    };
    void ObjectMoved(PhysicsObject& object);
    // Takes the object out of Bullet and puts it back (new layer or motion type), keeping what it touched.
    void Refilter(PhysicsObject& object);
    void AddToBullet(PhysicsObject& object);
    void RemoveFromBullet(PhysicsObject& object);
    void RefilterAll();
    void CollectEvents();
    void ForgetPairsOf(std::uint64_t id);

    std::unique_ptr<btCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unique_ptr<btOverlapFilterCallback> _filter;
    std::unique_ptr<btGhostPairCallback> _ghostPairs;
    CollisionMatrix _matrix;
    std::uint32_t _filteredMatrixVersion = 0;
    std::unordered_map<std::uint64_t, PhysicsObject*> _objects;
    std::vector<PhysicsObject*> _order;  // insertion order, for re-adding
    std::map<PairKey, bool> _touching;   // pair -> is a trigger pair
    std::vector<ContactEvent> _events;
};

}  // namespace engine
