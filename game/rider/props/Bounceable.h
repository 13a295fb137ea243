#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/rider/movement/Hittable.h"
#include "game/services/SoundLibrary.h"

namespace engine {
class Template;
}

namespace game {

class IPropRider;

// A track obstacle that only reacts: every rider contact counts as a smash (no charge) and shows the
// collision effect at `fxPoint`.
class Bounceable : public engine::Component, public IHittable {
  public:
    static constexpr float c_fxScale = 3.0f;

    const engine::Template* collisionFx = nullptr;
    engine::Ref<engine::Transform> fxPoint;  // own object when not set
    SoundsList breakSounds;
    float volumeScale = 1.0f;

    // --- IHittable
    float CoolnessFromHit() const override { return 0.0f; }
    const SoundsList& BreakSounds() const { return breakSounds; }
    float VolumeScale() const { return volumeScale; }

    void HandleRiderContact(IPropRider& rider);

    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
