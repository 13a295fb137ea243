#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleEmitter.h"
#include "game/rider/fx/RiderEventListener.h"

namespace game {

struct PoseConfig;
struct TrickConfig;

// The rider's particle effects: snow spray while carving, sparkles on landings and
// tricks, the boost flame. It only listens to the rider's events and read-outs;
// it never changes the rider's motion.
class PlayerFx : public RiderEventListener {
  public:
    // One effect: a particle system (with the systems below it) played either for a
    // fixed time or continuously.
    struct Fx {
        engine::Ref<engine::ParticleEmitter> psys;
        float duration = 0.0f;  // seconds; 0: continuous

        // With a duration, a routine on `owner` plays the system, waits and stops
        // emitting; without, plays it unless it already plays. Nothing without a system.
        void Start(engine::Component& owner) const;
        // Stops emitting (live particles finish), children included.
        void Stop() const;
        void SetColor(const engine::Color& color) const;
    };

    Fx cruise;
    Fx powerup;
    Fx jump;
    Fx trick;
    Fx landSuccess;
    Fx landTrickSuccess;
    Fx landFail;
    Fx turn;
    float turnTreshold = 0.6f;
    Fx boost;
    engine::Ref<engine::Transform> speedDirTransform;  // optional, turned along the motion
    engine::Color defaultPowerUpColor = engine::Color::White();
    std::vector<engine::Ref<engine::ParticleEmitter>> powerUpColoredFx;
    std::vector<engine::Ref<engine::ParticleEmitter>> trickColoredFx;

    // Sets the start colour of the system and of every particle system below it.
    static void TintParticleFx(engine::ParticleEmitter* system, const engine::Color& color);

    void Update(float dt) override;

  protected:
    void Controller_OnStartJump() override;
    void Controller_OnLand(bool safe) override;
    void Controller_OnTrickSuccess(const TrickConfig* trick, const PoseConfig* pose) override;
    void Controller_OnTrickAcquired(const TrickConfig* trick) override;
    void Controller_OnPoseAquisitionUpdate(const PoseConfig* pose) override;

  private:
    void Tint(const std::vector<engine::Ref<engine::ParticleEmitter>>& systems, const engine::Color& color);
    bool TurnSprays(const RiderView& rider) const;
};

}  // namespace game
