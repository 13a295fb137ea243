#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/MathTypes.h"
#include "game/race/track/CenterLine.h"

namespace engine {
class MeshBuilder;
class TriangleMesh;
}  // namespace engine

namespace game {

struct TrackLook;

// The snow of a track as a grid of cross-sections along the centre line: the running surface, a snow bank on
// each side rising to the edge height, and a skirt dropping away outside it. One grid serves the collision
// mesh and the drawn mesh, so what riders see is what they ride on. Cells whose middle lies in one of the
// track's gaps are left open.
class TrackSurface {
  public:
    TrackSurface(const CenterLine& line, const TrackDescription& track);

    int Rings() const { return _rings; }
    int Columns() const { return _columns; }
    const std::vector<engine::Vec3>& Positions() const { return _positions; }
    // Two triangles per grid cell, wound counter-clockwise seen from above (none for open cells).
    std::vector<std::uint32_t> Indices() const;
    // Each gap as the ring where the snow ends and the ring where it begins again.
    std::vector<std::pair<int, int>> GapRings() const;
    // The cross-section of one ring, left to right.
    std::vector<engine::Vec3> Ring(int ring) const;

    std::shared_ptr<engine::TriangleMesh> CollisionMesh() const;
    // Smooth snow with bluish banks and darker edge lines; the colours' alpha says how packed
    // the snow is (1 on the running surface, less up the banks).
    void Draw(engine::MeshBuilder& builder) const;

  private:
    engine::Vec3 At(int ring, int column) const {
        return _positions[static_cast<std::size_t>(ring * _columns + column)];
    }

    const TrackLook* _look;
    int _rings = 0;
    int _columns = 0;
    int _runningFirst = 0;  // first and last column of the running surface
    int _runningLast = 0;
    std::vector<engine::Vec3> _positions;
    std::vector<bool> _open;  // per cell between ring r and r + 1: in a gap
};

}  // namespace game
