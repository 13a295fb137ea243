/*
 * Turns the triangles and quads of UI elements into vertices, indices and batches of a draw list.
 * SetElement and SetClip set the state that later Add calls use: points go through the matrix,
 * alpha is scaled by the opacity (AddCorners expects that done already), and the shape is written
 * whole or cut to the clip box. A batch covers one unbroken run of indices, so each piece of code
 * that appends indices must raise indexCount by the same number, and nothing else may append to
 * the list in between.
 */
#include "engine/ui/UiGeometry.h"

#include <algorithm>
#include <array>
#include <vector>

namespace engine {

namespace {

// Carries the uv along with the position, so a corner made by a cut gets the matching place in the
// texture.
struct ClipPoint {
    glm::vec2 position;
    glm::vec2 uv;
};

// A convex polygon cut from one triangle by the four sides of a box: every cut
// adds at most one corner, so seven are the most it can have.
struct ClipPolygon {
    std::array<ClipPoint, 8> points;
    size_t count = 0;
};

// The part of a convex polygon on the inner side of one box edge.
void ClipEdge(const ClipPolygon& in, ClipPolygon& out, int axis, float limit, bool keepBelow) {
    // `in` and `out` must be different polygons, since `out` is overwritten while `in` is still
    // being read.
    out.count = 0;
    auto inside = [&](const ClipPoint& p) {
        // A point exactly on the limit counts as inside, as it does in InsideClip.
        return keepBelow ? p.position[axis] <= limit : p.position[axis] >= limit;
    };
    for (size_t i = 0; i < in.count; ++i) {
        const ClipPoint& a = in.points[i];
        // The modulo closes the outline: the last corner is followed by the first.
        const ClipPoint& b = in.points[(i + 1) % in.count];
        if (inside(a)) {
            out.points[out.count++] = a;
        }
        if (inside(a) != inside(b)) {
            // The two ends lie on different sides of the limit, so they differ along this axis and
            // the divisor is not zero. With a at 2, b at 6 and the limit at 5, t = 3 / 4, and the
            // new corner takes position and uv three quarters of the way from a to b.
            const float t = (limit - a.position[axis]) / (b.position[axis] - a.position[axis]);
            out.points[out.count++] = {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t};
        }
    }
}

// Room for `count` items; at least doubling, so that many small calls stay cheap.
template <class T>
void Reserve(std::vector<T>& items, size_t count) {
    if (items.capacity() < count) {
        // Reserving just `count` could reallocate on each small call. With a capacity of 100 and a
        // request for 104, this asks for 200.
        items.reserve(std::max(count, 2 * items.capacity()));
    }
}

}  // namespace

// Remembers how many batches the list already held. Those may have another transform or depth
// test, so BatchFor does not add to them.
UiGeometry::UiGeometry(UiDrawList& list, const glm::mat4& batchTransform, bool depthTest)
    : _list(list), _batchTransform(batchTransform), _depthTest(depthTest), _firstBatch(list.batches.size()) {}

void UiGeometry::SetElement(const glm::mat4& matrix, float opacity) {
    _matrix = matrix;
    // An exact comparison: a matrix that is only nearly the identity still goes through the
    // multiplication in Place.
    _identity = matrix == glm::mat4(1.0f);
    _opacity = opacity;
}

UiBatch& UiGeometry::BatchFor(const Texture* texture) {
    if (_list.batches.size() > _firstBatch) {
        UiBatch& open = _list.batches.back();
        // Only the last batch is considered, which keeps the drawing order. Plain triangles fit
        // any batch because their vertices carry textured = 0, and for the same reason a plain
        // batch can take on a texture later. Adding plain, A, plain, B gives two batches: the
        // first three share A, and B starts a new one.
        if (texture == nullptr || open.texture == nullptr || open.texture == texture) {
            if (open.texture == nullptr) {
                open.texture = texture;
            }
            return open;
        }
    }
    UiBatch batch;
    batch.texture = texture;
    batch.transform = _batchTransform;
    batch.depthTest = _depthTest;
    batch.firstIndex = static_cast<uint32_t>(_list.indices.size());
    _list.batches.push_back(batch);
    // The reference points into the vector and holds only until another batch is added.
    return _list.batches.back();
}

glm::vec2 UiGeometry::Place(glm::vec2 point) const {
    // Most elements are neither moved nor turned: the matrix would give the point back.
    return _identity ? point : glm::vec2(_matrix * glm::vec4(point, 0.0f, 1.0f));
}

// Reads _clip without checking it, so callers test that there is a clip first.
bool UiGeometry::InsideClip(glm::vec2 point) const {
    const glm::vec2 low = _clip->min;
    const glm::vec2 high = _clip->Max();
    return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y;
}

void UiGeometry::EmitVertex(glm::vec2 position, glm::vec2 uv, const glm::vec4& color, float textured) {
    // The index is taken before the vertex is added, when the size still equals the new vertex's
    // position in the list.
    _list.indices.push_back(static_cast<uint32_t>(_list.vertices.size()));
    _list.vertices.push_back(UiVertex{glm::vec3(position, 0.0f), uv, color, textured});
}

void UiGeometry::EmitTriangle(UiBatch& batch, const glm::vec2 (&points)[3], const glm::vec2 (&uvs)[3],
                              const glm::vec4& color, float textured) {
    // The box is convex, so a triangle with all three corners inside lies inside as a whole.
    if (!_clip || (InsideClip(points[0]) && InsideClip(points[1]) && InsideClip(points[2]))) {
        for (int k = 0; k < 3; ++k) {
            EmitVertex(points[k], uvs[k], color, textured);
        }
        batch.indexCount += 3;
        return;
    }
    ClipPolygon polygon;
    ClipPolygon scratch;
    for (int k = 0; k < 3; ++k) {
        polygon.points[polygon.count++] = {points[k], uvs[k]};
    }
    const glm::vec2 low = _clip->min;
    const glm::vec2 high = _clip->Max();
    // The cuts alternate between the two buffers: the low side goes into scratch and the high side
    // back into polygon, so polygon holds the result after each axis.
    for (int axis = 0; axis < 2 && polygon.count > 0; ++axis) {
        ClipEdge(polygon, scratch, axis, low[axis], false);
        if (scratch.count == 0) {
            return;
        }
        ClipEdge(scratch, polygon, axis, high[axis], true);
    }
    // A fan over what is left.
    for (size_t k = 1; k + 1 < polygon.count; ++k) {
        for (const ClipPoint* p : {&polygon.points[0], &polygon.points[k], &polygon.points[k + 1]}) {
            EmitVertex(p->position, p->uv, color, textured);
        }
        batch.indexCount += 3;
    }
}

void UiGeometry::AddTriangles(std::span<const glm::vec2> points, std::span<const glm::vec2> uvs,
                              const Color& color, const Texture* texture) {
    const glm::vec4 c{color.r, color.g, color.b, color.a * _opacity};
    // Leaves before BatchFor, so clear or incomplete input neither opens a batch nor gives the
    // open one a texture.
    if (points.size() < 3 || c.a <= 0.0f) {
        return;
    }
    UiBatch& batch = BatchFor(texture);
    const float textured = texture != nullptr ? 1.0f : 0.0f;
    // Points left over after the last full triangle are ignored: seven points make two triangles.
    for (size_t i = 0; i + 2 < points.size(); i += 3) {
        glm::vec2 placed[3];
        glm::vec2 coords[3];
        for (size_t k = 0; k < 3; ++k) {
            placed[k] = Place(points[i + k]);
            coords[k] = i + k < uvs.size() ? uvs[i + k] : glm::vec2(0.0f);
        }
        EmitTriangle(batch, placed, coords, c, textured);
    }
}

void UiGeometry::AddQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const Color& color,
                         const Texture* texture) {
    const UiQuad quad{
        {corners[0], corners[1], corners[2], corners[3]}, {uvs[0], uvs[1], uvs[2], uvs[3]}, color};
    // The colour goes on without the element's opacity, because AddQuads multiplies it in.
    AddQuads(std::span<const UiQuad>(&quad, 1), texture);
}

void UiGeometry::EmitQuad(UiBatch& batch, const glm::vec2 (&placed)[4], const glm::vec2 (&uvs)[4],
                          const glm::vec4& color, float textured) {
    const bool whole = !_clip || (InsideClip(placed[0]) && InsideClip(placed[1]) && InsideClip(placed[2]) &&
                                  InsideClip(placed[3]));
    if (!whole) {
        // Cutting can give the two halves different corners, so they are written separately and
        // share no vertices.
        EmitTriangle(batch, {placed[0], placed[1], placed[2]}, {uvs[0], uvs[1], uvs[2]}, color, textured);
        EmitTriangle(batch, {placed[0], placed[2], placed[3]}, {uvs[0], uvs[2], uvs[3]}, color, textured);
        return;
    }
    // Four corners shared by the quad's two triangles.
    const auto first = static_cast<uint32_t>(_list.vertices.size());
    for (int k = 0; k < 4; ++k) {
        _list.vertices.push_back(UiVertex{glm::vec3(placed[k], 0.0f), uvs[k], color, textured});
    }
    // With first = 8 the indices are 8, 9, 10, 8, 10, 11.
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) {
        _list.indices.push_back(first + k);
    }
    batch.indexCount += 6;
}

void UiGeometry::AddQuads(std::span<const UiQuad> quads, const Texture* texture) {
    const float textured = texture != nullptr ? 1.0f : 0.0f;
    // Opened at the first quad that is not clear, so a run of clear quads leaves the batches
    // alone. The pointer stays valid through the loop because EmitQuad adds no batches.
    UiBatch* batch = nullptr;
    for (const UiQuad& quad : quads) {
        const glm::vec4 c{quad.color.r, quad.color.g, quad.color.b, quad.color.a * _opacity};
        if (c.a <= 0.0f) {
            continue;
        }
        if (batch == nullptr) {
            batch = &BatchFor(texture);
            // Room for every quad whole, growing as push_back would.
            Reserve(_list.vertices, _list.vertices.size() + 4 * quads.size());
            Reserve(_list.indices, _list.indices.size() + 6 * quads.size());
        }
        const glm::vec2 placed[4] = {Place(quad.corners[0]), Place(quad.corners[1]), Place(quad.corners[2]),
                                     Place(quad.corners[3])};
        EmitQuad(*batch, placed, quad.uvs, c, textured);
    }
}

void UiGeometry::AddCorners(std::span<const UiVertex> corners, glm::vec2 low, glm::vec2 high,
                            const Texture* texture) {
    const size_t quads = corners.size() / 4;
    if (quads == 0) {
        return;
    }
    UiBatch& batch = BatchFor(texture);
    const bool whole = !_clip || (InsideClip(low) && InsideClip(high));
    // `low` and `high` are positions before the matrix, so their clip test says something about
    // the final points only when the matrix is the identity. Both conditions are needed for the
    // direct copy.
    if (_identity && whole) {
        const auto first = static_cast<uint32_t>(_list.vertices.size());
        Reserve(_list.vertices, _list.vertices.size() + 4 * quads);
        _list.vertices.insert(_list.vertices.end(), corners.begin(), corners.begin() + 4 * quads);
        const size_t at = _list.indices.size();
        Reserve(_list.indices, at + 6 * quads);
        _list.indices.resize(at + 6 * quads);
        // Taken after the resize, which may have moved the storage.
        uint32_t* out = _list.indices.data() + at;
        for (size_t q = 0; q < quads; ++q) {
            // With first = 100, the second quad has base 104 and writes 104, 105, 106, 104, 106,
            // 107.
            const auto base = static_cast<uint32_t>(first + 4 * q);
            out[0] = base;
            out[1] = base + 1;
            out[2] = base + 2;
            out[3] = base;
            out[4] = base + 2;
            out[5] = base + 3;
            out += 6;
        }
        batch.indexCount += static_cast<uint32_t>(6 * quads);
        return;
    }
    for (size_t q = 0; q < quads; ++q) {
        const UiVertex* v = &corners[4 * q];
        const glm::vec2 placed[4] = {Place(glm::vec2(v[0].position)), Place(glm::vec2(v[1].position)),
                                     Place(glm::vec2(v[2].position)), Place(glm::vec2(v[3].position))};
        const glm::vec2 uvs[4] = {v[0].uv, v[1].uv, v[2].uv, v[3].uv};
        // The first corner's colour and textured flag stand for the whole quad. Opacity is not
        // applied here, since the colours already contain it.
        EmitQuad(batch, placed, uvs, v[0].color, v[0].textured);
    }
}

}  // namespace engine
