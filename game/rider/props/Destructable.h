#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/rider/movement/Hittable.h"
#include "game/services/SoundLibrary.h"

namespace engine {
class Template;
}

namespace game {

class IPropRider;
struct ObstacleImpact;

// A track obstacle that breaks when a rider runs into it hard enough (or rails into it) and gives the rider
// charge: the rider loses at most `minimumImpactVelocity` of the speed aimed at it, debris and an impact
// effect appear (pooled), `onDestroy` runs and the obstacle's root goes. It breaks once.
class Destructable : public engine::Component, public IHittable {
  public:
    engine::Ref<engine::GameObject> rootObjectToDestroy;  // own object when not set
    const engine::Template* fxToSpawnOnImpact = nullptr;  // at the contact point, facing into the obstacle
    const engine::Template* destroyedObject = nullptr;    // in the obstacle's place (debris)
    SoundsList breakSounds;
    float volumeScale = 1.0f;
    float minimumImpactVelocity = 5.0f;  // change it through SetMinimumImpactVelocity once created
    float destructionCoolness = 0.1f;
    engine::Event<> onDestroy;

    // --- IHittable
    float CoolnessFromHit() const override { return destructionCoolness; }
    const SoundsList& BreakSounds() const { return breakSounds; }
    float VolumeScale() const { return volumeScale; }

    void SetMinimumImpactVelocity(float value);
    bool Alive() const { return _alive; }
    // A rider's contact: the first contact's normal points from the rider into the obstacle.
    void HandleRiderContact(IPropRider& rider, const engine::Vec3& contactPoint,
                            const engine::Vec3& contactNormal);

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

  private:
    void DestroyObstacle(const engine::Vec3& contactPoint, const engine::Vec3& direction);

    float _sqImapctVel = 0.0f;
    bool _alive = true;
};

}  // namespace game
