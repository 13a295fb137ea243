#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Aabb.h"

namespace engine {

// Triangle geometry kept on the CPU: positions, normals, colours, uvs and
// indices (three per triangle). The GL backend uploads it on first use and again
// whenever the revision changes, so a mesh that is rewritten every frame (a snow
// trail, particles) is a "dynamic" mesh without any extra API.
//
// Missing normals, colours or uvs read as up, white and zero.
class Mesh {
  public:
    Mesh();
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    uint64_t Id() const { return _id; }
    uint64_t Revision() const { return _revision; }

    const std::vector<glm::vec3>& Positions() const { return _positions; }
    const std::vector<glm::vec3>& Normals() const { return _normals; }
    const std::vector<glm::vec4>& Colors() const { return _colors; }
    const std::vector<glm::vec2>& Uvs() const { return _uvs; }
    const std::vector<glm::vec4>& Tangents() const { return _tangents; }
    const std::vector<uint32_t>& Indices() const { return _indices; }
    size_t VertexCount() const { return _positions.size(); }
    size_t TriangleCount() const { return _indices.size() / 3; }

    void SetPositions(std::vector<glm::vec3> positions);
    void SetNormals(std::vector<glm::vec3> normals);
    void SetColors(std::vector<glm::vec4> colors);
    void SetUvs(std::vector<glm::vec2> uvs);
    void SetTangents(std::vector<glm::vec4> tangents);
    // Indices at or beyond the vertex count are dropped with their triangle when
    // uploaded; they never reach the GPU.
    void SetIndices(std::vector<uint32_t> indices);
    void Clear();

    // Bounds follow the positions unless set explicitly (a snow trail sets the
    // bounds of the quads it draws).
    const Aabb& Bounds() const { return _bounds; }
    void SetBounds(const Aabb& bounds);
    void RecalculateBounds();

    // A triangle list whose indices are all valid for the current vertices.
    std::vector<uint32_t> ValidIndices() const;

    // Meshes destroyed since the last call (the backend frees their buffers).
    static std::vector<uint64_t> TakeReleasedIds();

  private:
    void Touch();

    uint64_t _id;
    uint64_t _revision = 1;
    bool _explicitBounds = false;
    std::vector<glm::vec3> _positions;
    std::vector<glm::vec3> _normals;
    std::vector<glm::vec4> _colors;
    std::vector<glm::vec2> _uvs;
    std::vector<glm::vec4> _tangents;
    std::vector<uint32_t> _indices;
    Aabb _bounds;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
