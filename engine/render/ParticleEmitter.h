#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Curve.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SceneDrawable.h"

namespace engine {

// What an emitter spawns and how: authored per effect (snow spray, sparkles).
struct ParticleSettings {
    Color startColor = Color::White();
    float duration = 1.0f;       // seconds of one emission cycle
    bool loop = true;            // start a new cycle when one ends, else stop emitting
    float rateOverTime = 10.0f;  // particles per second while emitting
    int burstCount = 0;          // particles at the start of every cycle
    float startLifetime = 1.0f;  // seconds
    float startSpeed = 1.0f;     // metres per second, along the cone
    float startSize = 0.2f;      // metres
    Curve sizeOverLifetime;      // multiplier over age 0..1; empty: constant 1
    bool fadeOut = true;         // opacity falls to 0 at the end of life
    float coneAngle = 25.0f;     // degrees around the emitter's up axis
    float shapeRadius = 0.0f;    // particles start within this distance of the emitter
    glm::vec3 gravity{0.0f};     // world acceleration
    int maxParticles = 256;
};

// A small CPU particle system: particles live in world space, are simulated in
// Update with the scaled frame time and drawn as camera-facing quads of one
// dynamic mesh (the Particles shading path). Random numbers come from the
// emitter's own seeded source, so a run is repeatable.
//
//   auto* spray = object.AddComponent<ParticleEmitter>(settings);
//   spray->Play();        // this emitter and the emitters below it
//   spray->Stop();        // stops emitting; live particles finish
class ParticleEmitter : public SceneDrawable {
  public:
    ParticleEmitter() = default;
    explicit ParticleEmitter(ParticleSettings settings) : _settings(std::move(settings)) {}

    ParticleSettings& Settings() { return _settings; }
    const ParticleSettings& Settings() const { return _settings; }
    Color StartColor() const { return _settings.startColor; }
    void SetStartColor(const Color& color) { _settings.startColor = color; }
    // None: the shared default particle material.
    void SetMaterial(MaterialPtr material) { _material = std::move(material); }
    void SetRandomSeed(uint64_t seed) { _random.Reseed(seed); }

    // Starts a new emission cycle (the burst comes with the next step).
    void Play(bool withChildren = true);
    // Stops emitting; particles already out live on until their end.
    void Stop(bool withChildren = true);
    // Stops and removes every particle at once.
    void Clear(bool withChildren = true);
    // Emitting (between Play and Stop, or the end of a cycle that does not loop).
    bool IsPlaying() const { return _playing; }
    // Emitting or still showing particles.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    // Seconds into the current cycle.
    float Time() const { return _time; }

    // Advances the particles by dt seconds and rebuilds the mesh.
    void Simulate(float dt);
    // Simulate, without the mesh in a runtime that draws no frames (the particles live and
    // die the same, so whatever waits for them sees the same).
    void Update(float dt) override;
    const Mesh& GetMesh() const { return *_mesh; }

    void AddDrawItems(RenderFrame& frame) const override;

  private:
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        Color color;
    };

    std::vector<ParticleEmitter*> WithChildren(bool withChildren);
    void Emit(int count);
    void Advance(float dt);
    void RebuildMesh();

    ParticleSettings _settings;
    MaterialPtr _material;
    Random _random{1};
    std::vector<Particle> _particles;
    MeshPtr _mesh = std::make_shared<Mesh>();
    bool _playing = false;
    bool _burstPending = false;
    float _time = 0.0f;
    float _emitCarry = 0.0f;
};

}  // namespace engine
