#pragma once

#include <glm/glm.hpp>

namespace engine {

// Axis-aligned bounding box. An empty box (min > max) contains nothing and
// grows to the first point added.
struct Aabb {
    glm::vec3 min{1e30f};
    glm::vec3 max{-1e30f};

    static Aabb FromCenterSize(const glm::vec3& center, const glm::vec3& size) {
        return Aabb{center - size * 0.5f, center + size * 0.5f};
    }

    bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
    void Add(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Add(const Aabb& other) {
        if (!other.IsEmpty()) {
            Add(other.min);
            Add(other.max);
        }
    }
    // The box around this box after transforming it by a matrix.
    Aabb Transformed(const glm::mat4& m) const;
};

}  // namespace engine
