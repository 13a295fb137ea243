/*
 * Keeps a flat disc lying on the ground beneath a followed rider. Follow supplies the rider and
 * the ground mask, and each LateUpdate casts a ray down from the rider, then either hides the disc
 * or lays it on the hit surface with a size and opacity taken from the height. Mesh and material
 * are built once and shared by every shadow, so the fading goes through each renderer's own
 * values.
 */
#include "game/rider/visual/BlobShadow.h"

#include <algorithm>

#include "engine/core/MathOps.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/CastHit.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace game {

namespace {

const engine::MeshPtr& Disc() {
    static const engine::MeshPtr disc = [] {
        engine::MeshBuilder builder;
        builder.AddDisc({0, 0, 0}, BlobShadow::c_radius, 12, {0.10f, 0.14f, 0.28f, 0.55f});
        return builder.Build();
    }();
    return disc;
}

const engine::MaterialPtr& ShadowMaterial() {
    static const engine::MaterialPtr material =
        std::make_shared<engine::Material>(engine::ShaderKind::BlobShadow, "BlobShadow");
    return material;
}

}  // namespace

void BlobShadow::Awake() {
    _renderer = GetGameObject().AddComponent<engine::MeshRenderer>();
    _renderer->SetMesh(Disc());
    _renderer->SetMaterial(ShadowMaterial());
}

void BlobShadow::Follow(engine::Transform& rider, std::uint32_t groundMask) {
    _rider = &rider;
    _groundMask = groundMask;
}

void BlobShadow::LateUpdate(float) {
    if (!GetRuntime().DrawsFrames()) {
        return;  // the shadow is only seen: no ground cast in a run that draws nothing
    }
    engine::Transform* rider = _rider.Get();
    const auto* physics = GetScene().GetSystem<engine::PhysicsScene>();
    engine::CastHit hit;
    // The ray starts half a metre above the rider's origin, so an origin level with the ground or
    // slightly sunk into it still hits. The height below takes that half metre off again.
    const bool found = rider && physics &&
                       physics->Raycast(rider->Position() + engine::Vec3(0.0f, 0.5f, 0.0f),
                                        engine::Vec3(0.0f, -1.0f, 0.0f), c_reach, _groundMask, hit);
    _renderer->SetEnabled(found);
    if (!found) {
        return;
    }
    // Up to a metre off the ground the shadow stays full; higher it fades and shrinks.
    const float height = std::max(hit.distance - 0.5f, 0.0f);
    // At a height of 5 m this gives 1 - 4/8 = 0.5, hence a scale of 0.8; from 9 m up the strength
    // is 0.
    const float strength = std::clamp(1.0f - (height - 1.0f) / 8.0f, 0.0f, 1.0f);
    engine::Transform& self = GetTransform();
    // Dropping the part along the normal lays the heading in the ground plane. Nothing is left
    // when the rider points straight along the normal, hence the fixed forward below.
    const engine::Vec3 forward = rider->Forward() - hit.normal * glm::dot(rider->Forward(), hit.normal);
    self.SetPositionAndRotation(
        hit.point + hit.normal * 0.04f,
        engine::MathOps::Look(glm::length(forward) > 1e-4f ? forward : engine::kVecForward, hit.normal));
    self.SetLocalScale(engine::Vec3(0.6f + 0.4f * strength));
    _renderer->Values().SetFloat(engine::MaterialNames::Alpha, strength);
}

}  // namespace game
