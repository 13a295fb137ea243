/*
 * Samples the centre line into a grid of points, one row per ring and one column per cross-section
 * point, and turns it into triangles. The constructor does the sampling and marks the cells that
 * lie in gaps; the const methods derive their answers from that stored grid. CollisionMesh and
 * Draw both go through Indices, so a gap is open in both. CrossSection gives the constructor its
 * shape and Draw its colours, and both calls must yield the same columns.
 */
#include "game/race/track/TrackSurface.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/TriangleMesh.h"
#include "engine/render/MeshBuilder.h"
#include "game/race/track/TrackLook.h"

namespace game {

using engine::Vec3;
using engine::Vec4;

namespace {

// Where a column sits in the cross-section: sideways from an edge of the running surface and up from the
// surface, as parts of the edge width and height.
struct Column {
    float side;    // -1 left bank, 0 running surface, +1 right bank
    float across;  // running surface: -1..1 of the half width; banks: 0..1 out from the edge
    float rise;    // banks: part of the edge height
    Vec4 color;
};

std::vector<Column> CrossSection(int runningCells, const TrackLook& look) {
    // Columns run left to right, so the left bank goes from the skirt inwards and the right one
    // mirrors it. The 1.6 must match TrackScenery::SkirtOut, from which the mountain's slope is
    // measured.
    std::vector<Column> columns{
        {-1, 1.6f, -1.5f, look.skirt}, {-1, 1.0f, 1.0f, look.bankTop}, {-1, 0.45f, 0.3f, look.bank}};
    for (int i = 0; i <= runningCells; ++i) {
        const float across = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(runningCells);
        columns.push_back({0, across, 0.0f, std::abs(across) > 0.99f ? look.dyeLine : look.snow});
    }
    columns.push_back({1, 0.45f, 0.3f, look.bank});
    columns.push_back({1, 1.0f, 1.0f, look.bankTop});
    columns.push_back({1, 1.6f, -1.5f, look.skirt});
    return columns;
}

// Must equal the number of bank columns CrossSection puts on each side, as the constructor finds
// the running surface by it.
constexpr int c_bankColumns = 3;

}  // namespace

TrackSurface::TrackSurface(const CenterLine& line, const TrackDescription& track)
    : _look(&TrackLook::Of(track.look)) {
    // The grid has one column count throughout, set by the widest place: 12 m gives 6 cells of 2 m
    // and 13 columns, and where the track narrows to 8 m the same 6 cells shrink to 1.33 m.
    float widest = track.width;
    for (const TrackPoint& point : track.points) {
        widest = std::max(widest, point.width);
    }
    const int runningCells = std::max(4, static_cast<int>(std::lround(widest / 2.0f)));
    const std::vector<Column> columns = CrossSection(runningCells, *_look);
    _columns = static_cast<int>(columns.size());
    _runningFirst = c_bankColumns;
    _runningLast = c_bankColumns + runningCells;
    // With 100 m of line and a spacing of 3 this is 34 steps and 35 rings, about 2.94 m apart. The
    // spacing must be positive.
    const int steps = std::max(1, static_cast<int>(std::ceil(line.Length() / track.sampleSpacing)));
    _rings = steps + 1;
    _positions.reserve(static_cast<std::size_t>(_rings * _columns));
    // A cell whose middle lies in a gap has no snow.
    _open.assign(static_cast<std::size_t>(steps), false);
    for (int r = 0; r < steps; ++r) {
        const float middle = line.Length() * (static_cast<float>(r) + 0.5f) / static_cast<float>(steps);
        for (const TrackGap& gap : track.gaps) {
            // In that grid a gap from 20 to 26 m opens cells 7 and 8, whose middles are near 22.1
            // and 25.0; cells 6 and 9, near 19.1 and 27.9, keep their snow.
            if (middle >= gap.at && middle <= gap.at + gap.length) {
                _open[static_cast<std::size_t>(r)] = true;
            }
        }
    }
    for (int r = 0; r < _rings; ++r) {
        const TrackFrame frame = line.At(line.Length() * static_cast<float>(r) / static_cast<float>(steps));
        const float half = frame.width * 0.5f;
        for (const Column& column : columns) {
            if (column.side == 0) {
                _positions.push_back(frame.Across(column.across * half));
            } else {
                _positions.push_back(frame.Across(column.side * (half + column.across * track.edgeWidth),
                                                  column.rise * track.edgeHeight));
            }
        }
    }
}

std::vector<std::uint32_t> TrackSurface::Indices() const {
    std::vector<std::uint32_t> indices;
    indices.reserve(static_cast<std::size_t>((_rings - 1) * (_columns - 1) * 6));
    const auto at = [this](int r, int c) { return static_cast<std::uint32_t>(r * _columns + c); };
    for (int r = 0; r + 1 < _rings; ++r) {
        if (_open[static_cast<std::size_t>(r)]) {
            continue;
        }
        for (int c = 0; c + 1 < _columns; ++c) {
            // With 13 columns the first cell gets a = 13, b = 14, d = 1 and e = 0; its triangles
            // share the diagonal a-d and turn the same way.
            const std::uint32_t a = at(r + 1, c);
            const std::uint32_t b = at(r + 1, c + 1);
            const std::uint32_t d = at(r, c + 1);
            const std::uint32_t e = at(r, c);
            indices.insert(indices.end(), {a, b, d, a, d, e});
        }
    }
    return indices;
}

std::vector<std::pair<int, int>> TrackSurface::GapRings() const {
    std::vector<std::pair<int, int>> gaps;
    for (int r = 0; r + 1 < _rings; ++r) {
        if (!_open[static_cast<std::size_t>(r)]) {
            continue;
        }
        // Neighbouring open cells join into one gap: cells 7 and 8 give (7, 8), then (7, 9).
        if (!gaps.empty() && gaps.back().second == r) {
            gaps.back().second = r + 1;
        } else {
            gaps.emplace_back(r, r + 1);
        }
    }
    return gaps;
}

std::vector<engine::Vec3> TrackSurface::Ring(int ring) const {
    const auto first = _positions.begin() + static_cast<std::ptrdiff_t>(ring * _columns);
    return {first, first + _columns};
}

std::shared_ptr<engine::TriangleMesh> TrackSurface::CollisionMesh() const {
    return std::make_shared<engine::TriangleMesh>(_positions, Indices());
}

void TrackSurface::Draw(engine::MeshBuilder& builder) const {
    const std::vector<std::uint32_t> indices = Indices();
    std::vector<Vec3> normals(_positions.size(), Vec3(0.0f));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec3& a = _positions[indices[i]];
        // The cross product is left unnormalised: its length is twice the triangle's area, so
        // larger triangles weigh more in a shared vertex's normal.
        const Vec3 n = glm::cross(_positions[indices[i + 1]] - a, _positions[indices[i + 2]] - a);
        for (std::size_t k = 0; k < 3; ++k) {
            normals[indices[i + k]] += n;
        }
    }
    const std::vector<Column> columns = CrossSection(_runningLast - _runningFirst, *_look);
    std::vector<std::uint32_t> ids(_positions.size());
    for (int r = 0; r < _rings; ++r) {
        // Faint bands every 10 rings give a sense of speed.
        const float band = (r / 10) % 2 == 0 ? 1.0f : 0.965f;
        for (int c = 0; c < _columns; ++c) {
            const std::size_t i = static_cast<std::size_t>(r * _columns + c);
            Vec4 color = columns[static_cast<std::size_t>(c)].color;
            // How packed the snow is (the snow shader's alpha): the running surface is carved
            // and glossy, the foot of the banks a little, their tops and the skirt fresh powder.
            const Column& column = columns[static_cast<std::size_t>(c)];
            const float packed =
                column.side == 0 ? 1.0f : (column.rise > 0.0f && column.rise < 0.5f ? 0.35f : 0.0f);
            color = Vec4(Vec3(color) * band, packed);
            // A ring with open cells on both sides belongs to no triangle and keeps a zero normal;
            // dividing by its length would give NaN, so it points up instead.
            const float length = glm::length(normals[i]);
            ids[i] =
                builder.AddVertex(_positions[i], length > 0.0f ? normals[i] / length : engine::kVecUp, color);
        }
    }
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        builder.AddTriangle(ids[indices[i]], ids[indices[i + 1]], ids[indices[i + 2]]);
    }
}

}  // namespace game
