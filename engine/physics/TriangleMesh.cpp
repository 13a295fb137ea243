/*
 * Checks a triangle list and wraps it for Bullet without copying it. The shape reads through the
 * index description, which reads the vertex and index arrays, so all of them live and die together
 * in one object.
 */
#include "engine/physics/TriangleMesh.h"

#include <stdexcept>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

namespace engine {

TriangleMesh::TriangleMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices)
    : _vertices(std::move(vertices)), _indices(std::move(indices)) {
    if (_indices.empty() || _indices.size() % 3 != 0) {
        throw std::invalid_argument("triangle mesh needs a non-empty index list of whole triangles");
    }
    for (std::uint32_t index : _indices) {
        if (index >= _vertices.size()) {
            throw std::invalid_argument("triangle mesh index out of range");
        }
    }
    static_assert(sizeof(glm::vec3) == 3 * sizeof(btScalar),
                  "vertices are handed to Bullet as float triples");
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(TriangleCount());
    // Bullet keeps these raw pointers, so neither vector may grow or be replaced once the shape
    // exists.
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(_indices.data());
    part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
    part.m_numVertices = static_cast<int>(_vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(_vertices.data());
    part.m_vertexStride = sizeof(glm::vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    _arrays = std::make_unique<btTriangleIndexVertexArray>();
    _arrays->addIndexedMesh(part, PHY_INTEGER);
    // The two flags ask for quantized tree nodes and for the tree to be built now.
    _shape = std::make_unique<btBvhTriangleMeshShape>(_arrays.get(), true, true);
}

// Defined here because the unique_ptr members need Bullet's full types to delete them.
TriangleMesh::~TriangleMesh() = default;

std::shared_ptr<btCollisionShape> TriangleMesh::SharedShape(const std::shared_ptr<TriangleMesh>& mesh) {
    // Shares ownership with mesh while pointing at its shape, so releasing this pointer does not
    // delete the shape by itself.
    return std::shared_ptr<btCollisionShape>(mesh, mesh->_shape.get());
}

}  // namespace engine
