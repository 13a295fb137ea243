/*
 * Makes a mirrored pair of particle emitters as children of the rider, just above its origin and
 * behind it. Attach leaves both stopped, and SetPlaying then switches each one on or off.
 */
#include "game/ui/hud/GroundBonusSpray.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

namespace {

constexpr float c_sideOffset = 0.3f;   // metres either side of the board's centre line
constexpr float c_tailOffset = -0.7f;  // metres behind the rider
constexpr float c_sprayTilt = -65.0f;  // degrees: the cone leans back from straight up

}  // namespace

engine::ParticleSettings GroundBonusSpray::Settings() {
    engine::ParticleSettings s;
    s.startColor = engine::Color{0.86f, 0.93f, 1.0f, 0.85f};
    s.duration = 1.0f;
    s.loop = true;
    s.rateOverTime = 45.0f;
    s.startLifetime = 0.45f;
    s.startSpeed = 3.0f;
    s.startSize = 0.16f;
    s.sizeOverLifetime = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 2.2f);
    s.coneAngle = 22.0f;
    s.shapeRadius = 0.08f;
    s.gravity = {0.0f, -5.0f, 0.0f};
    // Leaves headroom: 45 particles a second living 0.45 seconds make about 20 alive at once.
    s.maxParticles = 40;
    return s;
}

std::pair<engine::ParticleEmitter*, engine::ParticleEmitter*> GroundBonusSpray::Attach(
    engine::Transform& rider, int layer) {
    auto make = [&rider, layer](const char* name, float side) {
        engine::GameObject& object = rider.GetGameObject().CreateChild(name);
        object.GetTransform().SetLocalPosition({side * c_sideOffset, 0.05f, c_tailOffset});
        // The right-hand factor applies first: a roll of 20 degrees about z, negative for the left
        // emitter, then the shared lean about x.
        object.GetTransform().SetLocalRotation(
            glm::angleAxis(glm::radians(c_sprayTilt), engine::Vec3{1.0f, 0.0f, 0.0f}) *
            glm::angleAxis(glm::radians(side * 20.0f), engine::Vec3{0.0f, 0.0f, 1.0f}));
        // A negative layer means the child keeps the layer it was created with.
        if (layer >= 0) {
            object.SetLayer(layer);
        }
        auto* emitter = object.AddComponent<engine::ParticleEmitter>(Settings());
        emitter->Stop();
        return emitter;
    };
    return {make("GroundBonusSpeedLeft", -1.0f), make("GroundBonusSpeedRight", 1.0f)};
}

void GroundBonusSpray::SetPlaying(engine::ParticleEmitter* emitter, bool playing) {
    // Acts only on a change, so repeated calls with the same value do not restart a running
    // emitter.
    if (emitter == nullptr || emitter->IsPlaying() == playing) {
        return;
    }
    if (playing) {
        emitter->Play();
    } else {
        emitter->Stop();
    }
}

}  // namespace game
