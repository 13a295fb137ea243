#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

// Builds low-poly, flat-shaded geometry with per-vertex colours: the track
// builder and the rider models make their meshes with it. Every primitive is
// placed through the current transform (identity at start), so parts can be
// positioned, turned and scaled before they are added. Faces wind counter-
// clockwise seen from outside; a mirroring transform is compensated.
class MeshBuilder {
  public:
    MeshBuilder& SetTransform(const glm::mat4& transform);
    const glm::mat4& Transform() const { return _transform; }

    // One vertex in local space (the transform applies); returns its index.
    uint32_t AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec4& color,
                       const glm::vec2& uv = glm::vec2(0.0f));
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // A flat triangle / quad (corners counter-clockwise) with its own face normal.
    void AddFlatTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec4& color);
    void AddFlatQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                     const glm::vec4& color);

    // Primitives, all centred on `center` with +Y up.
    void AddBox(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color);
    // Axis along Y, `height` tall, centred on `center`.
    void AddCylinder(const glm::vec3& center, float radius, float height, int segments,
                     const glm::vec4& color);
    // Base circle centred on `base`, apex `height` above it; without `closed`,
    // no bottom (for cones only ever seen from the side or above).
    void AddCone(const glm::vec3& base, float radius, float height, int segments, const glm::vec4& color,
                 bool closed = true);
    // Longitude segments and latitude rings (at least 3 and 2).
    void AddSphere(const glm::vec3& center, float radius, int segments, int rings, const glm::vec4& color);
    // A plane in XZ facing +Y, `size` = (x, z), split into cells.
    void AddPlane(const glm::vec3& center, const glm::vec2& size, const glm::vec4& color, int cellsX = 1,
                  int cellsZ = 1);
    // A disc in XZ facing +Y with uvs (0..1 across); used for blob shadows.
    void AddDisc(const glm::vec3& center, float radius, int segments, const glm::vec4& color);

    // Copies another mesh through the current transform (static merging).
    void Append(const Mesh& mesh);

    size_t VertexCount() const { return _positions.size(); }
    size_t TriangleCount() const { return _indices.size() / 3; }
    bool IsEmpty() const { return _indices.empty(); }
    void Clear();

    MeshPtr Build() const;
    void BuildInto(Mesh& mesh) const;

  private:
    glm::mat4 _transform{1.0f};
    glm::mat3 _normalMatrix{1.0f};
    bool _mirrored = false;
    std::vector<glm::vec3> _positions;
    std::vector<glm::vec3> _normals;
    std::vector<glm::vec4> _colors;
    std::vector<glm::vec2> _uvs;
    std::vector<uint32_t> _indices;
};

}  // namespace engine
