/*
 * Spawns, moves and ages particles on the CPU and turns the live ones into quads of a single mesh.
 * Update and Simulate both go through Advance, which ages and removes old particles before Emit
 * adds new ones; RebuildMesh then rewrites the mesh from what is left, and AddDrawItems hands that
 * mesh to the frame. Play and Stop only set the emission state that the next Advance reads, so
 * they neither spawn nor remove particles themselves. Random draws come from the emitter's own
 * source in a fixed order, so reordering them changes a seeded run.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Shared by the emitters that have no material of their own. Being static, it outlives the raw
// pointer that AddDrawItems puts in a draw item.
const MaterialPtr& DefaultParticleMaterial() {
    static const MaterialPtr material = std::make_shared<Material>(ShaderKind::Particles, "Particles");
    return material;
}

// A unit direction within `angleDegrees` of `axis`, uniform over the cap.
glm::vec3 InCone(Random& random, const glm::vec3& axis, float angleDegrees) {
    // Picking the cosine evenly, not the angle, keeps directions from crowding around the axis. At
    // 60 degrees cosMax is 0.5, so a random value of 0.5 gives cosTheta 0.75; at 180 degrees
    // cosMax is -1 and the cap is the whole sphere.
    const float cosMax = std::cos(glm::radians(std::clamp(angleDegrees, 0.0f, 180.0f)));
    const float cosTheta = 1.0f - random.Value() * (1.0f - cosMax);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random.Range(0.0f, 6.2831853f);
    // The helper must not be parallel to the axis: their cross product would be zero and
    // normalizing it would give NaN. A nearly vertical axis therefore uses X.
    const glm::vec3 helper = std::abs(axis.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(axis, helper));
    const glm::vec3 v = glm::cross(axis, u);
    return axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
}

}  // namespace

std::vector<ParticleEmitter*> ParticleEmitter::WithChildren(bool withChildren) {
    if (!withChildren) {
        return {this};
    }
    std::vector<ParticleEmitter*> all = GetGameObject().GetComponentsInChildren<ParticleEmitter>(true);
    // The emitter itself is put in front if the search did not return it, so a call with children
    // still acts on the one it was made on.
    if (std::find(all.begin(), all.end(), this) == all.end()) {
        all.insert(all.begin(), this);
    }
    return all;
}

void ParticleEmitter::Play(bool withChildren) {
    for (ParticleEmitter* emitter : WithChildren(withChildren)) {
        emitter->_playing = true;
        emitter->_burstPending = true;
        emitter->_time = 0.0f;
        emitter->_emitCarry = 0.0f;
    }
}

void ParticleEmitter::Stop(bool withChildren) {
    for (ParticleEmitter* emitter : WithChildren(withChildren)) {
        emitter->_playing = false;
        emitter->_burstPending = false;
    }
}

void ParticleEmitter::Clear(bool withChildren) {
    for (ParticleEmitter* emitter : WithChildren(withChildren)) {
        emitter->_playing = false;
        emitter->_burstPending = false;
        emitter->_particles.clear();
        emitter->RebuildMesh();
    }
}

void ParticleEmitter::Emit(int count) {
    const Transform& transform = GetTransform();
    const glm::vec3 origin = transform.Position();
    const glm::vec3 axis = transform.Up();
    // Particles over the limit are dropped, not postponed: with 250 alive, a maximum of 256 and a
    // count of 10, six are spawned.
    const int room = std::max(0, _settings.maxParticles - static_cast<int>(_particles.size()));
    for (int i = 0; i < std::min(count, room); ++i) {
        Particle p;
        const glm::vec3 direction = InCone(_random, axis, _settings.coneAngle);
        p.position = origin;
        if (_settings.shapeRadius > 0.0f) {
            p.position += InCone(_random, axis, 180.0f) * (_settings.shapeRadius * _random.Value());
        }
        p.velocity = direction * _settings.startSpeed;
        // The floor keeps age / lifetime in RebuildMesh from dividing by zero.
        p.lifetime = std::max(_settings.startLifetime, 1e-3f);
        p.color = _settings.startColor;
        _particles.push_back(p);
    }
}

void ParticleEmitter::Simulate(float dt) {
    Advance(dt);
    RebuildMesh();
}

void ParticleEmitter::Update(float dt) {
    Advance(dt);
    if (GetRuntime().DrawsFrames()) {
        RebuildMesh();
    }
}

void ParticleEmitter::Advance(float dt) {
    dt = std::max(dt, 0.0f);
    // Age what is out first, so a particle born this step starts at age 0.
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity += _settings.gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (_playing) {
        // The first burst waits for this step, so it leaves from where the emitter stands now,
        // even when dt is 0.
        if (_burstPending) {
            Emit(_settings.burstCount);
            _burstPending = false;
        }
        const float duration = std::max(_settings.duration, 1e-3f);
        float remaining = dt;
        while (_playing && remaining > 0.0f) {
            // A step is cut at the end of a cycle. With a duration of 1, _time at 0.9 and dt 0.25,
            // the first slice is 0.1, the cycle wraps with its burst, and the second slice is
            // 0.15.
            const float step = std::min(remaining, duration - _time);
            // The fraction of a particle is carried over, or a low rate would never emit at short
            // steps. At 10 per second and 0.016 s the carry grows by 0.16; the seventh step
            // reaches 1.12, emits one and keeps 0.12.
            _emitCarry += _settings.rateOverTime * step;
            const int count = static_cast<int>(std::floor(_emitCarry));
            _emitCarry -= static_cast<float>(count);
            Emit(count);
            _time += step;
            remaining -= step;
            if (_time >= duration) {
                if (_settings.loop) {
                    _time = 0.0f;
                    Emit(_settings.burstCount);
                } else {
                    _time = duration;
                    _playing = false;
                }
            }
        }
    }
}

void ParticleEmitter::RebuildMesh() {
    static constexpr glm::vec2 c_corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
    static constexpr glm::vec2 c_uvs[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const size_t n = _particles.size();
    // Only an already empty mesh is skipped. When the last particle has just died, the code goes
    // on and writes empty lists, which clears the old quads.
    if (n == 0 && _mesh->VertexCount() == 0) {
        return;  // nothing was drawn and nothing will be: leave the mesh as it is
    }
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colors;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;
    positions.reserve(n * 4);
    normals.reserve(n * 4);
    colors.reserve(n * 4);
    uvs.reserve(n * 4);
    indices.reserve(n * 6);
    Aabb bounds;
    for (const Particle& p : _particles) {
        const float life = p.age / p.lifetime;
        const float scale =
            _settings.sizeOverLifetime.Empty() ? 1.0f : _settings.sizeOverLifetime.Evaluate(life);
        const float size = std::max(0.0f, _settings.startSize * scale);
        const float alpha = p.color.a * (_settings.fadeOut ? 1.0f - life : 1.0f);
        const auto base = static_cast<uint32_t>(positions.size());
        for (int c = 0; c < 4; ++c) {
            positions.push_back(p.position);
            // The four vertices share the particle's centre; the normal is no direction here but
            // carries the corner offset in x and y and the size in z.
            normals.emplace_back(c_corners[c], size);
            colors.emplace_back(p.color.r, p.color.g, p.color.b, alpha);
            uvs.push_back(c_uvs[c]);
        }
        // Two triangles share the edge between corners 1 and 2; the second particle, with base 4,
        // gets 4, 5, 6 and 6, 5, 7.
        for (uint32_t i : {0u, 1u, 2u, 2u, 1u, 3u}) {
            indices.push_back(base + i);
        }
        bounds.Add(Aabb::FromCenterSize(p.position, glm::vec3(size)));
    }
    _mesh->SetPositions(std::move(positions));
    _mesh->SetNormals(std::move(normals));
    _mesh->SetColors(std::move(colors));
    _mesh->SetUvs(std::move(uvs));
    _mesh->SetIndices(std::move(indices));
    if (!bounds.IsEmpty()) {
        _mesh->SetBounds(bounds);
    }
}

void ParticleEmitter::AddDrawItems(RenderFrame& frame) const {
    if (_particles.empty()) {
        return;
    }
    DrawItem item;
    item.mesh = _mesh.get();
    item.material = _material ? _material.get() : DefaultParticleMaterial().get();
    item.model = glm::mat4(1.0f);  // particles live in world space
    item.layer = static_cast<uint32_t>(GetGameObject().Layer());
    frame.items.push_back(item);
}

}  // namespace engine
