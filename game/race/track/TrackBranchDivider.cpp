#include "game/race/track/TrackBranchDivider.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"
#include "game/race/track/TrackBranches.h"

namespace game::TrackBranchDivider {

using engine::Vec3;
using engine::Vec4;

namespace {

// The wall reaches this far into the snow, so banked ground never shows a gap below it.
constexpr float c_sink = 0.5f;
constexpr std::size_t c_pineSpacing = 4;  // pieces from one pine to the next

const Vec4 c_rock{0.42f, 0.42f, 0.46f, 1.0f};
const Vec4 c_rockDark{0.33f, 0.33f, 0.37f, 1.0f};
const Vec4 c_snowCap{0.93f, 0.95f, 1.0f, 1.0f};
const Vec4 c_needles{0.13f, 0.33f, 0.20f, 1.0f};
const Vec4 c_trunk{0.40f, 0.26f, 0.16f, 1.0f};

// A small repeatable hash in 0..1, so the same track always looks the same.
float Hash(unsigned seed, unsigned index) {
    unsigned h = seed * 747796405u + index * 2891336453u + 1u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

}  // namespace

std::vector<Segment> Segments(const CenterLine& line, float from, float to, float offset, float step) {
    std::vector<Segment> segments;
    const float length = to - from;
    if (!(length > 0.0f) || !(step > 0.0f)) {
        return segments;
    }
    const int count = std::max(1, static_cast<int>(std::ceil(length / step)));
    const float piece = length / static_cast<float>(count);
    const float height = TrackBranches::c_dividerHeight;
    for (int i = 0; i < count; ++i) {
        const TrackFrame frame = line.At(from + piece * (static_cast<float>(i) + 0.5f));
        Segment segment;
        segment.centre = frame.Across(offset, (height - c_sink) * 0.5f);
        segment.rotation = frame.Rotation();
        // A little longer than the piece, so the pieces overlap on a curve.
        segment.size = Vec3(TrackBranches::c_dividerWidth, height + c_sink, piece + 0.4f);
        segments.push_back(segment);
    }
    return segments;
}

void Draw(engine::MeshBuilder& builder, const std::vector<Segment>& segments, unsigned seed) {
    const engine::Mat4 previous = builder.Transform();
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Segment& segment = segments[i];
        const auto index = static_cast<unsigned>(i);
        builder.SetTransform(glm::translate(engine::Mat4(1.0f), segment.centre) *
                             glm::mat4_cast(segment.rotation));
        const float top = segment.size.y * 0.5f;
        // Two rough rocks per piece, a little wider than the wall, under a cap of snow.
        for (unsigned k = 0; k < 2; ++k) {
            const float wobble = Hash(seed, index * 2 + k);
            const float along = (static_cast<float>(k) - 0.5f) * segment.size.z * 0.5f;
            const Vec3 size(segment.size.x * (1.05f + 0.2f * wobble),
                            segment.size.y * (0.9f + 0.15f * wobble), segment.size.z * 0.55f);
            builder.AddBox({0.0f, -top + size.y * 0.5f, along}, size, k == 0 ? c_rock : c_rockDark);
            builder.AddBox({0.0f, -top + size.y + 0.06f, along}, {size.x * 0.9f, 0.14f, size.z * 0.9f},
                           c_snowCap);
        }
        if (i % c_pineSpacing == 0) {
            const float crown = 2.0f + 1.2f * Hash(seed + 17u, index);
            builder.AddCylinder({0.0f, top + 0.4f, 0.0f}, 0.12f, 0.8f, 6, c_trunk);
            builder.AddCone({0.0f, top + 0.6f, 0.0f}, 0.9f, crown, 8, c_needles);
        }
    }
    builder.SetTransform(previous);
}

}  // namespace game::TrackBranchDivider
