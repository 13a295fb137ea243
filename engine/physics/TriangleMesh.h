#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

class btBvhTriangleMeshShape;
class btCollisionShape;
class btTriangleIndexVertexArray;

namespace engine {

// Static triangle geometry for collision (track surfaces, props): the vertex and index arrays and the
// bounding-volume tree built over them once. Shared between colliders that use the same mesh.
class TriangleMesh {
  public:
    // indices: three per triangle, each < vertices.size(). Throws std::invalid_argument otherwise or when
    // empty.
    TriangleMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
    ~TriangleMesh();
    TriangleMesh(const TriangleMesh&) = delete;
    TriangleMesh& operator=(const TriangleMesh&) = delete;

    std::size_t TriangleCount() const { return _indices.size() / 3; }
    const std::vector<glm::vec3>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    btBvhTriangleMeshShape& Shape() const { return *_shape; }
    // The mesh's shape as a shared pointer that keeps the mesh alive.
    static std::shared_ptr<btCollisionShape> SharedShape(const std::shared_ptr<TriangleMesh>& mesh);

  private:
    std::vector<glm::vec3> _vertices;
    std::vector<std::uint32_t> _indices;
    std::unique_ptr<btTriangleIndexVertexArray> _arrays;
    std::unique_ptr<btBvhTriangleMeshShape> _shape;
};

}  // namespace engine
