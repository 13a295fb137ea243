#pragma once

#include <vector>

#include "engine/core/MathTypes.h"
#include "game/race/track/CenterLine.h"

namespace engine {
class MeshBuilder;
}

namespace game {

// The divider between two lanes of a branch: a low wall of snow-capped rocks with a few small pines on it,
// following the centre line at a fixed offset. Riders cannot ride over it, so a rider stays on the lane it
// chose until the lanes join again.
namespace TrackBranchDivider {

// One straight piece of the wall (a solid box), in world space.
struct Segment {
    engine::Vec3 centre{0.0f};
    engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vec3 size{0.0f};  // x across, y up, z along the line
};

// The wall from `from` to `to` at `offset` from the centre line, in pieces of about `step` metres.
std::vector<Segment> Segments(const CenterLine& line, float from, float to, float offset, float step = 3.0f);
// The rocks, their snow caps and the pines along the wall, in world space; `seed` varies the rocks.
void Draw(engine::MeshBuilder& builder, const std::vector<Segment>& segments, unsigned seed);

}  // namespace TrackBranchDivider
}  // namespace game
