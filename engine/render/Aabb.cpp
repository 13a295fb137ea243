#include "engine/render/Aabb.h"

#include <cmath>

namespace engine {

Aabb Aabb::Transformed(const glm::mat4& m) const {
    if (IsEmpty()) {
        return *this;
    }
    // Arvo's method: centre moves with the matrix, extents with |M|.
    const glm::vec3 center = glm::vec3(m * glm::vec4(Center(), 1.0f));
    const glm::vec3 half = Size() * 0.5f;
    glm::vec3 extent(0.0f);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            extent[row] += std::abs(m[col][row]) * half[col];
        }
    }
    return Aabb{center - extent, center + extent};
}

}  // namespace engine
