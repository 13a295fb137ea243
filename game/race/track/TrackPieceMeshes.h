#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/MeshBuilder.h"

namespace game {

// Shapes of the track's pieces in their own local space (x across, y up, z downhill).
namespace TrackPieceMeshes {

// A ramp: a wedge rising from the snow at z = -length/2 to its lip at z = +length/2, sunk `sink` below the
// snow so its foot never shows a gap.
struct Wedge {
    std::vector<engine::Vec3> vertices;
    std::vector<std::uint32_t> indices;
};
Wedge RampWedge(float length, float width, float height, float sink);
void DrawRamp(engine::MeshBuilder& builder, float length, float width, float height, float sink);
// A rail along local x with posts down to the snow `postDepth` below its bottom.
void DrawRail(engine::MeshBuilder& builder, const engine::Vec3& size, float postDepth);
// Two poles and a banner across `span`.
void DrawGate(engine::MeshBuilder& builder, float span, const engine::Vec4& color);
void DrawFinishArch(engine::MeshBuilder& builder, float span);
void DrawLiftPylon(engine::MeshBuilder& builder, float height);
void DrawLiftChair(engine::MeshBuilder& builder, int seats, float seatSpacing);
void DrawBox(engine::MeshBuilder& builder, float size, const engine::Vec4& color);
// A marker pole standing at the edge of the running surface.
void DrawEdgePole(engine::MeshBuilder& builder, bool left);
void DrawBouncer(engine::MeshBuilder& builder, float size);
// A slalom flag: a pole `height` high with a panel facing up the run, red on the left of the line, blue on
// the right.
void DrawFlag(engine::MeshBuilder& builder, float height, bool left);
// The arch where a lesson begins: two poles and a yellow banner across `span`.
void DrawLessonGate(engine::MeshBuilder& builder, float span);
// The icy wall of a gap below the snow's edge `ring` (in world space), `depth` down.
void DrawGapWall(engine::MeshBuilder& builder, const std::vector<engine::Vec3>& ring, float depth,
                 bool facingUphill);

}  // namespace TrackPieceMeshes
}  // namespace game
