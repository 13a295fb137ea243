#include "game/race/track/TrackVisuals.h"

#include <array>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/StaticBatch.h"
#include "game/race/track/TrackScenery.h"
#include "game/race/track/TrackSurface.h"
#include "game/race/track/WinterLook.h"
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
// The far snow surface keeps every third cross-section.
constexpr float c_farSurfaceSpacing = 3.0f;

using TriangleKey = std::array<float, 9>;

engine::Vec4 Vec4One() {
    return engine::Vec4(1.0f);
}

TriangleKey KeyOf(const engine::Mesh& mesh, const std::vector<std::uint32_t>& indices, std::size_t t) {
    TriangleKey key{};
    for (std::size_t k = 0; k < 3; ++k) {
        const engine::Vec3& p = mesh.Positions()[indices[t + k]];
        key[k * 3] = p.x;
        key[k * 3 + 1] = p.y;
        key[k * 3 + 2] = p.z;
    }
    return key;
}

// Adds the track's merged pieces to the world. The snow surface in them (found
// again by drawing it the way the builder does) gets a far shape with fewer
// cross-sections; when it cannot be found whole, the pieces go in as they are.
void AddTrackPieces(const BuiltTrack& track, engine::StaticGeometry& world) {
    const TrackSurface surface(*track.line, track.description);
    engine::MeshBuilder fine;
    surface.Draw(fine);
    const engine::MeshPtr fineMesh = fine.Build();
    const std::vector<std::uint32_t> fineIndices = fineMesh->ValidIndices();
    std::set<TriangleKey> snow;
    for (std::size_t t = 0; t + 2 < fineIndices.size(); t += 3) {
        snow.insert(KeyOf(*fineMesh, fineIndices, t));
    }
    engine::MeshBuilder found;
    std::vector<std::pair<engine::MeshPtr, const engine::Material*>> rest;
    const engine::Material* snowMaterial = nullptr;
    std::size_t matched = 0;
    for (const engine::StaticChunk& chunk : track.chunks) {
        const engine::Mesh& mesh = *chunk.mesh;
        const std::vector<std::uint32_t> indices = mesh.ValidIndices();
        engine::MeshBuilder others;
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            const bool isSnow = snow.count(KeyOf(mesh, indices, t)) > 0 &&
                                (snowMaterial == nullptr || snowMaterial == chunk.material);
            engine::MeshBuilder& into = isSnow ? found : others;
            std::uint32_t ids[3];
            for (std::size_t k = 0; k < 3; ++k) {
                const std::uint32_t i = indices[t + k];
                ids[k] = into.AddVertex(mesh.Positions()[i],
                                        i < mesh.Normals().size() ? mesh.Normals()[i] : engine::kVecUp,
                                        i < mesh.Colors().size() ? mesh.Colors()[i] : Vec4One(),
                                        i < mesh.Uvs().size() ? mesh.Uvs()[i] : engine::Vec2(0.0f));
            }
            into.AddTriangle(ids[0], ids[1], ids[2]);
            if (isSnow) {
                snowMaterial = chunk.material;
                ++matched;
            }
        }
        rest.emplace_back(others.Build(), chunk.material);
    }
    if (matched != snow.size() || snowMaterial == nullptr) {
        for (const engine::StaticChunk& chunk : track.chunks) {
            world.Add(*chunk.mesh, engine::Mat4(1.0f), chunk.material);
        }
        return;
    }
    for (const auto& [mesh, material] : rest) {
        world.Add(*mesh, engine::Mat4(1.0f), material);
    }
    world.Add(*found.Build(), engine::Mat4(1.0f), snowMaterial, engine::StaticDetail::Near);
    TrackDescription coarse = track.description;
    coarse.sampleSpacing *= c_farSurfaceSpacing;
    engine::MeshBuilder far;
    TrackSurface(*track.line, coarse).Draw(far);
    world.Add(*far.Build(), engine::Mat4(1.0f), snowMaterial, engine::StaticDetail::Far);
}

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
    // The track's pieces and the mountain merged again in smaller chunks: fewer
    // triangles behind the cameras or beyond the fog are drawn.
    engine::StaticGeometry world(c_chunkSize, c_farDetailFrom);
    TrackScenery::Build(*track.line, track.description, seed, scenery.get(), world);
    AddTrackPieces(track, world);
    std::vector<engine::StaticChunk> chunks = world.Build();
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

    WinterSky::AddSunAndSky(scene);
    engine::FogSettings& fog = engine::RenderSettings::Fog();
    fog.enabled = true;
    fog.color = WinterLook::c_horizon;
    fog.start = WinterLook::c_fogStart;
    fog.end = CameraLens::c_raceFarClip;
}

}  // namespace game
