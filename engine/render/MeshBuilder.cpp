/*
 * Collects vertices and triangles in parallel arrays and copies them into a mesh on request. The
 * shapes work out corners in local space and go through AddVertex, which applies the transform,
 * and AddTriangle, which corrects the winding. The transform is read as each vertex is added, so
 * it must be set before the part it places and does not move earlier parts. Building leaves the
 * arrays in place, so more can be added and built again.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

MeshBuilder& MeshBuilder::SetTransform(const glm::mat4& transform) {
    _transform = transform;
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling:
    // with scale (2,1,1) the normal (1,1,0) becomes (0.5,1,0) before it is normalised. The upper
    // 3x3 part must be invertible for this.
    _normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A negative determinant means the transform flips handedness, for example a scale of -1 on
    // one axis; on two axes the flips cancel out.
    _mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    return *this;
}

uint32_t MeshBuilder::AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec4& color,
                                const glm::vec2& uv) {
    _positions.push_back(glm::vec3(_transform * glm::vec4(position, 1.0f)));
    const glm::vec3 n = _normalMatrix * normal;
    const float len = glm::length(n);
    // Callers may pass normals of any length, such as a raw cross product. A zero one, from a
    // triangle without area, becomes up instead of dividing by zero.
    _normals.push_back(len > 0.0f ? n / len : glm::vec3(0, 1, 0));
    _colors.push_back(color);
    _uvs.push_back(uv);
    return static_cast<uint32_t>(_positions.size() - 1);
}

void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    // Mirroring in x turns (0,0,0), (1,0,0), (0,1,0) into a triangle that winds towards -Z while
    // its normal still points to +Z; swapping two corners makes them agree again.
    if (_mirrored) {
        std::swap(b, c);
    }
    _indices.insert(_indices.end(), {a, b, c});
}

void MeshBuilder::AddFlatTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                  const glm::vec4& color) {
    // The three corners get vertices of their own, because a shared vertex could hold only one
    // normal and the flat look would be lost.
    const glm::vec3 n = glm::cross(b - a, c - a);
    const uint32_t ia = AddVertex(a, n, color);
    const uint32_t ib = AddVertex(b, n, color);
    const uint32_t ic = AddVertex(c, n, color);
    AddTriangle(ia, ib, ic);
}

void MeshBuilder::AddFlatQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                              const glm::vec4& color) {
    // The normal comes from a, b and c alone, so d should lie in their plane. The quad is split
    // along the diagonal from a to c.
    const glm::vec3 n = glm::cross(b - a, c - a);
    const uint32_t ia = AddVertex(a, n, color, {0, 0});
    const uint32_t ib = AddVertex(b, n, color, {1, 0});
    const uint32_t ic = AddVertex(c, n, color, {1, 1});
    const uint32_t id = AddVertex(d, n, color, {0, 1});
    AddTriangle(ia, ib, ic);
    AddTriangle(ia, ic, id);
}

void MeshBuilder::AddBox(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color) {
    const glm::vec3 h = size * 0.5f;
    // Takes signs, not distances: with size.x = 2, an x of -1 or 1 lands 1 unit either side of the
    // centre. The six faces share no vertices, which makes 24 per box.
    auto corner = [&](float x, float y, float z) { return center + glm::vec3(x * h.x, y * h.y, z * h.z); };
    AddFlatQuad(corner(-1, -1, 1), corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1), color);      // +Z
    AddFlatQuad(corner(1, -1, -1), corner(-1, -1, -1), corner(-1, 1, -1), corner(1, 1, -1), color);  // -Z
    AddFlatQuad(corner(1, -1, 1), corner(1, -1, -1), corner(1, 1, -1), corner(1, 1, 1), color);      // +X
    AddFlatQuad(corner(-1, -1, -1), corner(-1, -1, 1), corner(-1, 1, 1), corner(-1, 1, -1), color);  // -X
    AddFlatQuad(corner(-1, 1, 1), corner(1, 1, 1), corner(1, 1, -1), corner(-1, 1, -1), color);      // +Y
    AddFlatQuad(corner(-1, -1, -1), corner(1, -1, -1), corner(1, -1, 1), corner(-1, -1, 1), color);  // -Y
}

namespace {
glm::vec3 Ring(const glm::vec3& center, float radius, int i, int segments) {
    // Angle 0 points to +Z and grows towards +X, counter-clockwise seen from above. The modulo
    // makes the closing point identical to the first (i = 8 of 8 gives angle 0), so rounding
    // leaves no gap.
    const float a = glm::two_pi<float>() * static_cast<float>(i % segments) / static_cast<float>(segments);
    return center + glm::vec3(std::sin(a) * radius, 0.0f, std::cos(a) * radius);
}
}  // namespace

void MeshBuilder::AddCylinder(const glm::vec3& center, float radius, float height, int segments,
                              const glm::vec4& color) {
    segments = std::max(segments, 3);
    const glm::vec3 bottom = center - glm::vec3(0, height * 0.5f, 0);
    const glm::vec3 top = center + glm::vec3(0, height * 0.5f, 0);
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 b0 = Ring(bottom, radius, i, segments);
        const glm::vec3 b1 = Ring(bottom, radius, i + 1, segments);
        const glm::vec3 t0 = Ring(top, radius, i, segments);
        const glm::vec3 t1 = Ring(top, radius, i + 1, segments);
        // Each segment adds a side quad and a wedge of both caps: 10 vertices and 4 triangles. The
        // bottom wedge takes b1 before b0 so that it faces down. The quad's uvs restart on every
        // side.
        AddFlatQuad(b0, b1, t1, t0, color);
        AddFlatTriangle(top, t0, t1, color);
        AddFlatTriangle(bottom, b1, b0, color);
    }
}

void MeshBuilder::AddCone(const glm::vec3& base, float radius, float height, int segments,
                          const glm::vec4& color, bool closed) {
    segments = std::max(segments, 3);
    const glm::vec3 apex = base + glm::vec3(0, height, 0);
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 b0 = Ring(base, radius, i, segments);
        const glm::vec3 b1 = Ring(base, radius, i + 1, segments);
        AddFlatTriangle(b0, b1, apex, color);
        if (closed) {
            // The reversed rim order turns the base downwards, away from the apex.
            AddFlatTriangle(base, b1, b0, color);
        }
    }
}

void MeshBuilder::AddSphere(const glm::vec3& center, float radius, int segments, int rings,
                            const glm::vec4& color) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    // Ring 0 is the top pole and the last ring the bottom pole; seg wraps around so the seam
    // closes exactly.
    auto point = [&](int ring, int seg) {
        const float polar = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
        const float a =
            glm::two_pi<float>() * static_cast<float>(seg % segments) / static_cast<float>(segments);
        return center + radius * glm::vec3(std::sin(polar) * std::sin(a), std::cos(polar),
                                           std::sin(polar) * std::cos(a));
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const glm::vec3 a = point(r, s);
            const glm::vec3 b = point(r + 1, s);
            const glm::vec3 c = point(r + 1, s + 1);
            const glm::vec3 d = point(r, s + 1);
            // At the top pole a and d coincide, and at the bottom b and c do, so a quad there
            // would contain a triangle without area. With 8 segments and 4 rings this gives 8 + 8
            // triangles at the poles and 32 between them.
            if (r == 0) {
                AddFlatTriangle(a, b, c, color);
            } else if (r == rings - 1) {
                AddFlatTriangle(a, b, d, color);
            } else {
                AddFlatQuad(a, b, c, d, color);
            }
        }
    }
}

void MeshBuilder::AddPlane(const glm::vec3& center, const glm::vec2& size, const glm::vec4& color, int cellsX,
                           int cellsZ) {
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    // Cells are laid out from the corner with the lowest x and z. A width of 10 in 5 cells starts
    // 5 left of the centre and steps by 2. Each cell has its own four vertices, and its uvs run
    // over the full 0..1.
    const glm::vec3 origin = center - glm::vec3(size.x * 0.5f, 0, size.y * 0.5f);
    const float dx = size.x / static_cast<float>(cellsX);
    const float dz = size.y / static_cast<float>(cellsZ);
    for (int z = 0; z < cellsZ; ++z) {
        for (int x = 0; x < cellsX; ++x) {
            const glm::vec3 p = origin + glm::vec3(static_cast<float>(x) * dx, 0, static_cast<float>(z) * dz);
            AddFlatQuad(p + glm::vec3(0, 0, dz), p + glm::vec3(dx, 0, dz), p + glm::vec3(dx, 0, 0), p, color);
        }
    }
}

void MeshBuilder::AddDisc(const glm::vec3& center, float radius, int segments, const glm::vec4& color) {
    segments = std::max(segments, 3);
    const glm::vec3 up(0, 1, 0);
    // The whole disc has one normal, so vertices can be shared: segments + 1 in all, unlike the
    // flat shapes.
    const uint32_t mid = AddVertex(center, up, color, {0.5f, 0.5f});
    std::vector<uint32_t> rim;
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 p = Ring(center, radius, i, segments);
        // The offset is divided by the diameter, so the rim point at +X gets u = 0.5 + 0.5 = 1.
        // The radius must not be 0.
        const glm::vec2 uv = glm::vec2(0.5f) + glm::vec2(p.x - center.x, p.z - center.z) / (2.0f * radius);
        rim.push_back(AddVertex(p, up, color, uv));
    }
    for (int i = 0; i < segments; ++i) {
        AddTriangle(mid, rim[i], rim[(i + 1) % segments]);
    }
}

void MeshBuilder::Append(const Mesh& mesh) {
    const auto& positions = mesh.Positions();
    // Read before any vertex is added, since it shifts the other mesh's indices: with 100 vertices
    // present, its index 2 becomes 102. All its vertices are copied, even unused ones, to keep
    // that shift valid.
    const uint32_t first = static_cast<uint32_t>(_positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        const glm::vec3 n = i < mesh.Normals().size() ? mesh.Normals()[i] : glm::vec3(0, 1, 0);
        const glm::vec4 c = i < mesh.Colors().size() ? mesh.Colors()[i] : glm::vec4(1.0f);
        const glm::vec2 uv = i < mesh.Uvs().size() ? mesh.Uvs()[i] : glm::vec2(0.0f);
        AddVertex(positions[i], n, c, uv);
    }
    const auto indices = mesh.ValidIndices();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        AddTriangle(first + indices[i], first + indices[i + 1], first + indices[i + 2]);
    }
}

// The transform stays in force; only the geometry goes.
void MeshBuilder::Clear() {
    _positions.clear();
    _normals.clear();
    _colors.clear();
    _uvs.clear();
    _indices.clear();
}

MeshPtr MeshBuilder::Build() const {
    auto mesh = std::make_shared<Mesh>();
    BuildInto(*mesh);
    return mesh;
}

// Rewrites an existing mesh, which keeps its id while its revision rises. Tangents are not
// touched, and bounds set by hand stay.
void MeshBuilder::BuildInto(Mesh& mesh) const {
    mesh.SetNormals(_normals);
    mesh.SetColors(_colors);
    mesh.SetUvs(_uvs);
    mesh.SetIndices(_indices);
    mesh.SetPositions(_positions);
}

}  // namespace engine
