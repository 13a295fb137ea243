#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleEmitter;
}

namespace game {

// On a pooled effect: plays its particle effect (with the emitters below it) each time
// the copy is taken from its pool, in the colours of its template, and gives the copy
// back (PooledDespawn) once every emitter has finished and its last particle has gone.
class FxDespownerHelper : public engine::Component {
  public:
    engine::Ref<engine::ParticleEmitter> pSystem;  // the effect; none: the emitter on this object

    // Tints what the effect emits from now on (the emitter and every one below it).
    void SetFxColor(const engine::Color& color);

    void Awake() override;
    void OnEnable() override;
    void Update(float dt) override;

  private:
    // The effect's emitters (found once: they are this object's own tree).
    const std::vector<engine::ParticleEmitter*>& Emitters();

    std::vector<engine::ParticleEmitter*> _emitters;
    std::vector<engine::Color> _templateColors;  // per emitter, as the template made them
    bool _searched = false;
    bool _playing = false;
};

}  // namespace game
