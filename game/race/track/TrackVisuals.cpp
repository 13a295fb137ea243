#include "game/race/track/TrackVisuals.h"

#include "engine/core/Scene.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/StaticBatch.h"
#include "game/race/track/TrackScenery.h"
#include "game/race/track/WinterLook.h"
#include "game/rider/camera/CameraLens.h"

namespace game {

namespace {

bool Glows(const engine::GameObject& object) {
    return object.CompareTag("TrickBox") || object.CompareTag("PoseBox");
}

}  // namespace

void TrackVisuals::Decorate(const BuiltTrack& track, engine::Scene& scene, std::uint64_t seed) {
    engine::GameObject* root = track.root.Get();
    if (!root) {
        return;
    }
    auto scenery = std::make_shared<engine::Material>(engine::ShaderKind::Lit, "Scenery");
    engine::StaticGeometry mountain(64.0f);
    TrackScenery::Build(*track.line, track.description, seed, scenery.get(), mountain);
    std::vector<engine::StaticChunk> chunks = track.chunks;
    for (engine::StaticChunk& chunk : mountain.Build()) {
        chunks.push_back(std::move(chunk));
    }
    root->CreateChild("StaticLook")
        .AddComponent<engine::StaticBatch>()
        ->SetChunks(std::move(chunks), {track.material, scenery});

    auto glow = std::make_shared<engine::Material>(engine::ShaderKind::Unlit, "GlowingBox");
    for (const TrackVisual& visual : track.visuals) {
        if (engine::GameObject* object = visual.object.Get()) {
            auto* renderer = object->AddComponent<engine::MeshRenderer>();
            renderer->SetMesh(visual.mesh);
            renderer->SetMaterial(Glows(*object) ? glow : track.material);
        }
    }

    engine::GameObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().LookAt(WinterLook::c_sunTravel);
    auto* light = sun.AddComponent<engine::DirectionalLight>();
    light->SetColor(WinterLook::c_sunColor);
    light->SetAmbient(WinterLook::c_skyAmbient);
    light->SetGroundAmbient(WinterLook::c_groundAmbient);
    engine::SkySettings& sky = engine::RenderSettings::Sky();
    sky.enabled = true;
    sky.horizon = WinterLook::c_horizon;
    sky.zenith = WinterLook::c_zenith;
    engine::FogSettings& fog = engine::RenderSettings::Fog();
    fog.enabled = true;
    fog.color = WinterLook::c_horizon;
    fog.start = WinterLook::c_fogStart;
    fog.end = CameraLens::c_raceFarClip;
}

}  // namespace game
