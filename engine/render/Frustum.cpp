/*
 * Extracts the six clip planes of a view-projection matrix and tests boxes and points against
 * them, in the space the matrix transforms from.
 */
#include "engine/render/Frustum.h"

namespace engine {

Frustum::Frustum(const glm::mat4& m) {
    // glm indexes column first, so each row is gathered across the columns. Clip space keeps -w <=
    // x <= w, which gives the planes row3 + row0 and row3 - row0, and likewise for y and z.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    _planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (auto& plane : _planes) {
        plane /= glm::length(glm::vec3(plane));
    }
}

bool Frustum::Intersects(const Aabb& box) const {
    if (box.IsEmpty()) {
        return false;
    }
    // If even this corner is behind one plane, the whole box is outside. A box near a frustum edge
    // can pass all six tests without being visible, so true means "maybe visible".
    for (const auto& plane : _planes) {
        // The corner furthest along the plane normal.
        const glm::vec3 p(plane.x >= 0 ? box.max.x : box.min.x, plane.y >= 0 ? box.max.y : box.min.y,
                          plane.z >= 0 ? box.max.z : box.min.z);
        if (glm::dot(glm::vec3(plane), p) + plane.w < 0.0f) {
            return false;
        }
    }
    return true;
}

bool Frustum::Contains(const glm::vec3& point) const {
    for (const auto& plane : _planes) {
        if (glm::dot(glm::vec3(plane), point) + plane.w < 0.0f) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
