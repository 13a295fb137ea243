#pragma once

#include <glm/vec3.hpp>

class btBvhTriangleMeshShape;
class btTransform;

namespace engine {

// A sphere swept along a line against the triangles of a mesh, solved exactly per triangle (the face, its
// three edges and corners), with the mesh's tree choosing the triangles. Far cheaper than Bullet's general
// convex sweep, which advances step by step against every triangle.
struct SphereSweep {
    enum class Result { Miss, Hit, StartsInside };

    glm::vec3 point{0.0f};   // on the triangle
    glm::vec3 normal{0.0f};  // from the point toward the sphere's centre
    float distance = 0.0f;   // how far the centre travelled

    // direction is a unit vector; only hits closer than maxDistance count. StartsInside: the sphere at the
    // origin already overlaps a triangle (the sweep then says nothing else).
    Result Run(const btBvhTriangleMeshShape& mesh, const btTransform& pose, const glm::vec3& origin,
               float radius, const glm::vec3& direction, float maxDistance);
};

}  // namespace engine
