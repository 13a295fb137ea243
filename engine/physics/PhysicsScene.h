#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/SceneSystem.h"
#include "engine/physics/CastHit.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider;
class Rigidbody;

// The physics of one scene: its dynamics world, stepped by the main loop at the fixed rate. Before each step
// it takes hand-moved transforms and pending physics moves into the world; after it, it writes the bodies'
// poses back to their transforms; then (AfterFixedStep) it calls OnTriggerEnter / OnTriggerExit /
// OnCollisionEnter on the enabled components of both colliders' objects (and of their bodies' objects).
//
// Reach it with GetScene().GetOrAddSystem<PhysicsScene>().
class PhysicsScene : public SceneSystem {
  public:
    PhysicsScene();
    ~PhysicsScene() override;

    // The collision matrix every new scene starts with (the game sets it up once).
    static CollisionMatrix& DefaultMatrix();

    PhysicsWorld& World() { return _world; }
    const PhysicsWorld& World() const { return _world; }

    // Casts as in PhysicsWorld, with hit.collider set to the collider that was hit.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, std::uint32_t layerMask,
                 CastHit& hit, bool hitTriggers = false) const;
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                    std::uint32_t layerMask, CastHit& hit, bool hitTriggers = false) const;
    bool SphereCastFirstHitIn(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                              std::uint32_t layerMask, std::uint32_t wantedLayers, CastHit& hit) const;

    // One step by hand (tests): FixedStep then AfterFixedStep.
    void Simulate(float dt = PhysicsWorld::c_fixedStep);

    void FixedStep(float fixedDt) override;
    void AfterFixedStep() override;
    void OnSceneUnload() override;

  private:
    friend class Collider;
    friend class Rigidbody;
    void AddStatic(Collider& collider);
    void RemoveStatic(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void SyncStatics();
    void Deliver();

    PhysicsWorld _world;
    std::vector<Collider*> _statics;
    std::vector<Rigidbody*> _bodies;
};

}  // namespace engine
