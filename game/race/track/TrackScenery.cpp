/*
 * Builds the mountain beside a track: a snow slope on each side, with pines and rocks standing on
 * it. The slope mesh and the props use the same cross-section table, the props through FlankRise,
 * so a change to it moves both. Distances outward count from the skirt's end as SkirtOut gives it.
 * Each prop is drawn twice in one pose, detailed for near and simpler for far. Only the props
 * depend on the seed.
 */
#include "game/race/track/TrackScenery.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Random.h"
#include "engine/render/MeshBuilder.h"
#include "game/race/track/TrackLook.h"

namespace game {

using engine::Vec3;
using engine::Vec4;

namespace {

// The slope's cross-section beyond the skirt: metres out from the skirt and
// height above the track's centre.
struct FlankPoint {
    float out;
    float rise;
    float shade;  // darker up high, where the slope faces away from the light
};
// Points must run outward in order of `out`, because FlankRise takes the first segment whose outer
// end reaches the asked distance. The first point lies 0.8 m inside the skirt's end, so slope and
// skirt overlap seen from above.
constexpr std::array<FlankPoint, 5> c_flank{{
    {-0.8f, -2.6f, 1.0f},
    {9.0f, -1.4f, 0.97f},
    {26.0f, 3.0f, 0.95f},
    {52.0f, 13.0f, 0.92f},
    {95.0f, 34.0f, 0.9f},
}};
constexpr float c_flankSpacing = 10.0f;

const Vec4 c_pineSnow{0.90f, 0.93f, 0.98f, 1.0f};
const Vec4 c_bark{0.36f, 0.25f, 0.18f, 1.0f};
const Vec4 c_rock{0.42f, 0.44f, 0.50f, 1.0f};

// Height of the slope `out` metres beyond the skirt (linear between points).
float FlankRise(float out) {
    for (std::size_t i = 1; i < c_flank.size(); ++i) {
        if (out <= c_flank[i].out) {
            // At 17.5 m, halfway from 9 to 26, t is 0.5 and the rise is midway between -1.4 and 3,
            // which is 0.8. Past 95 m the height stays at 34; nearer than -0.8 m the first segment
            // is extended downwards.
            const float t = (out - c_flank[i - 1].out) / (c_flank[i].out - c_flank[i - 1].out);
            return glm::mix(c_flank[i - 1].rise, c_flank[i].rise, t);
        }
    }
    return c_flank.back().rise;
}

void DrawFlanks(const CenterLine& line, const TrackDescription& track, const TrackLook& look,
                engine::MeshBuilder& builder) {
    // The spacing is an upper limit: 95 m of line gives 11 rings 9.5 m apart, the last one on the
    // line's end. The minimum of two keeps the divisor rings - 1 above zero.
    const int rings = std::max(2, static_cast<int>(std::ceil(line.Length() / c_flankSpacing)) + 1);
    for (const float side : {-1.0f, 1.0f}) {
        std::vector<Vec3> previous;
        for (int r = 0; r < rings; ++r) {
            const float d = line.Length() * static_cast<float>(r) / static_cast<float>(rings - 1);
            const TrackFrame frame = line.At(d);
            // Level across: the slope follows the line's height, not its bank.
            const Vec3 across = glm::normalize(Vec3(frame.right.x, 0.0f, frame.right.z)) * side;
            std::vector<Vec3> ring;
            for (const FlankPoint& p : c_flank) {
                ring.push_back(frame.position +
                               across * (TrackScenery::SkirtOut(frame.width, track) + p.out) +
                               Vec3(0, p.rise, 0));
            }
            if (!previous.empty()) {
                for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
                    // Fresh powder (the snow shader's alpha 0).
                    const Vec4 color = Vec4(Vec3(look.slopeSnow) * c_flank[i].shade, 0.0f);
                    // Faces up whichever side of the track the slope is on.
                    if (side > 0.0f) {
                        builder.AddFlatQuad(previous[i], ring[i], ring[i + 1], previous[i + 1], color);
                    } else {
                        builder.AddFlatQuad(previous[i], previous[i + 1], ring[i + 1], ring[i], color);
                    }
                }
            }
            previous = std::move(ring);
        }
    }
}

// For a height of 10 the trunk is 1.8 tall, and the tiers start at 1.44, 3.84 and 6.24 with radii
// 3, 2.25 and 1.5. Each tier is 4.2 tall, so they overlap into one crown ending at 10.44.
void DrawPine(engine::MeshBuilder& builder, float height, const Vec4& c_pine) {
    const float trunk = height * 0.18f;
    builder.AddCylinder({0, trunk * 0.5f, 0}, height * 0.05f, trunk, 5, c_bark);
    const float radius = height * 0.3f;
    for (int tier = 0; tier < 3; ++tier) {
        const float t = static_cast<float>(tier);
        const float base = trunk * 0.8f + t * height * 0.24f;
        const float r = radius * (1.0f - t * 0.25f);
        builder.AddCone({0, base, 0}, r, height * 0.42f, 7, c_pine);
        // A cap of snow on the top tier.
        if (tier == 2) {
            builder.AddCone({0, base + height * 0.26f, 0}, r * 0.4f, height * 0.17f, 7, c_pineSnow);
        }
    }
}

// The pine as seen from afar: one green cone over the tiers and the snow tip.
void DrawFarPine(engine::MeshBuilder& builder, float height, const Vec4& c_pine) {
    // 0.144 is where the near pine's lowest tier starts (0.18 * 0.8), and adding 0.9 reaches the
    // same 1.044 top. Change these together with DrawPine, or trees alter size when the detail
    // level switches.
    const float base = height * 0.144f;
    builder.AddCone({0, base, 0}, height * 0.3f, height * 0.9f, 5, c_pine, false);
    builder.AddCone({0, height * 0.884f, 0}, height * 0.07f, height * 0.17f, 4, c_pineSnow, false);
}

void DrawRock(engine::MeshBuilder& builder, float size, float offset) {
    builder.AddSphere({0, size * 0.25f, 0}, size * 0.5f, 5, 3, c_rock);
    builder.AddSphere({size * 0.35f, size * 0.1f, offset * size}, size * 0.3f, 5, 3, c_rock);
}

void DrawFarRock(engine::MeshBuilder& builder, float size) {
    // Spans -0.45 to 0.65 of the size along x, close to the -0.5 to 0.65 of the two near spheres
    // together.
    builder.AddSphere({size * 0.1f, size * 0.22f, 0}, size * 0.55f, 4, 2, c_rock);
}

}  // namespace

float TrackScenery::GroundBeyondSkirt(float out) {
    return FlankRise(out);
}

void TrackScenery::Build(const CenterLine& line, const TrackDescription& track, const TrackLook& look,
                         std::uint64_t seed, const Materials& materials, engine::StaticGeometry& out) {
    engine::Random random(seed);
    engine::MeshBuilder flanks;
    DrawFlanks(line, track, look, flanks);
    out.Add(*flanks.Build(), engine::Mat4(1.0f), materials.snow);
    const engine::Material* material = materials.scenery;

    engine::MeshBuilder props;
    engine::MeshBuilder farProps;
    // treeSpacing must be positive, or d would not advance. A treeChance of zero skips the loop
    // before any number is drawn.
    for (float d = 0.0f; look.treeChance > 0.0f && d <= line.Length(); d += look.treeSpacing) {
        const TrackFrame frame = line.At(d);
        const Vec3 level = glm::normalize(Vec3(frame.right.x, 0.0f, frame.right.z));
        for (const float side : {-1.0f, 1.0f}) {
            // The order of draws is part of the result: adding, removing or moving one reshuffles
            // the later props for a given seed.
            const float beyond = random.Range(4.0f, 75.0f);
            const float along = random.Range(-3.0f, 3.0f);
            const Vec3 forward = glm::normalize(Vec3(frame.forward.x, 0.0f, frame.forward.z));
            const Vec3 at = frame.position +
                            level * side * (TrackScenery::SkirtOut(frame.width, track) + beyond) +
                            forward * along + Vec3(0.0f, FlankRise(beyond) - 0.3f, 0.0f);
            const float turn = random.Range(0.0f, 6.2831853f);
            const engine::Mat4 pose =
                glm::rotate(glm::translate(engine::Mat4(1.0f), at), turn, engine::kVecUp);
            // An open slope leaves some spots bare (a full forest draws no extra number).
            if (look.treeChance < 1.0f && !random.Chance(look.treeChance)) {
                continue;
            }
            props.SetTransform(pose);
            farProps.SetTransform(pose);
            if (random.Chance(0.15f)) {
                // The size is drawn in its own statement because C++ leaves the evaluation order
                // of call arguments open; two draws inside the call could swap between compilers.
                const float size = random.Range(1.2f, 3.2f);
                DrawRock(props, size, random.Range(-0.2f, 0.2f));
                DrawFarRock(farProps, size);
            } else {
                const float height = random.Range(5.0f, 11.0f);
                DrawPine(props, height, look.pine);
                DrawFarPine(farProps, height, look.pine);
            }
        }
    }
    out.Add(*props.Build(), engine::Mat4(1.0f), material, engine::StaticDetail::Near);
    out.Add(*farProps.Build(), engine::Mat4(1.0f), material, engine::StaticDetail::Far);
}

}  // namespace game
