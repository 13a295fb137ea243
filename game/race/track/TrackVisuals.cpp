#include "game/race/track/TrackVisuals.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/render/StaticBatch.h"
#include "game/race/track/TrackLandmarks.h"
#include "game/race/track/TrackLook.h"
#include "game/race/track/TrackScenery.h"
#include "game/race/track/WinterSky.h"
#include "game/rider/camera/CameraLens.h"

namespace game {

namespace {

// Chunks of the merged world: small enough that the cameras' view and fog cull
// most of what they cannot see, big enough to keep draw calls few.
constexpr float c_chunkSize = 24.0f;
// From here on (well into the fog) trees, rocks and the snow surface are drawn
// in their far shapes.
constexpr float c_farDetailFrom = 40.0f;

bool Glows(const engine::GameObject& object) {
    return object.CompareTag("TrickBox") || object.CompareTag("PoseBox");
}

}  // namespace

void TrackVisuals::Decorate(const BuiltTrack& track, engine::Scene& scene, std::uint64_t seed) {
    Decorate(track, scene, TrackLook::Of(track.description.look), seed);
}

void TrackVisuals::Decorate(const BuiltTrack& track, engine::Scene& scene, const TrackLook& look,
                            std::uint64_t seed) {
    engine::GameObject* root = track.root.Get();
    if (!root) {
        return;
    }
    auto scenery = std::make_shared<engine::Material>(engine::ShaderKind::Lit, "Scenery");
    auto glow = std::make_shared<engine::Material>(engine::ShaderKind::Unlit, "GlowingBox");
    engine::MaterialPtr snow = track.snowMaterial
                                   ? track.snowMaterial
                                   : std::make_shared<engine::Material>(engine::ShaderKind::Snow);
    // The track's pieces and the mountain merged again in smaller chunks: fewer
    // triangles behind the cameras or beyond the fog are drawn.
    engine::StaticGeometry world(c_chunkSize, c_farDetailFrom);
    TrackScenery::Build(*track.line, track.description, look, seed, {scenery.get(), snow.get()}, world);
    std::vector<engine::PointLamp> lamps;
    TrackLandmarks::Build(track, look, seed, {scenery.get(), glow.get()}, world, lamps);
    // The builder's chunks bring their far level (the coarse snow) with them.
    for (const engine::StaticChunk& chunk : track.chunks) {
        world.Add(chunk);
    }
    std::vector<engine::StaticChunk> chunks = world.Build();
    root->CreateChild("StaticLook")
        .AddComponent<engine::StaticBatch>()
        ->SetChunks(std::move(chunks), {track.material, snow, scenery, glow});

    for (const TrackVisual& visual : track.visuals) {
        if (engine::GameObject* object = visual.object.Get()) {
            auto* renderer = object->AddComponent<engine::MeshRenderer>();
            renderer->SetMesh(visual.mesh);
            renderer->SetMaterial(Glows(*object) ? glow : track.material);
        }
    }

    WinterSky::AddSunAndSky(scene, look);
    engine::SceneRenderSettings& settings = engine::SceneRenderSettings::Of(scene);
    settings.lamps = std::move(lamps);
    engine::FogSettings& fog = settings.fog;
    fog.enabled = true;
    fog.color = look.horizon;
    fog.start = look.fogStart;
    fog.end = CameraLens::c_raceFarClip;
}

}  // namespace game
