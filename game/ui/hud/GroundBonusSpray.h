#pragma once

#include <utility>

#include "engine/render/ParticleEmitter.h"

namespace engine {
class Transform;
}

namespace game {

// The HUD's ground bonus-speed emitters: two sprays of snow off the tail of the board,
// one each side, while bonus speed carries a rider along the snow. They ride with the
// rider (and go with it) on its player's own world layer, so only that player sees them.
struct GroundBonusSpray {
    static engine::ParticleSettings Settings();
    // Makes the pair (left, right) under the rider, put on `layer` (-1: the rider's own),
    // not emitting yet.
    static std::pair<engine::ParticleEmitter*, engine::ParticleEmitter*> Attach(engine::Transform& rider,
                                                                                int layer);
    // Starts or stops emitting (each only when it changes; particles out live on).
    static void SetPlaying(engine::ParticleEmitter* emitter, bool playing);
};

}  // namespace game
