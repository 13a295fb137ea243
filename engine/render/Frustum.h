#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/render/Aabb.h"

namespace engine {

// The six planes of a camera's view volume, taken from its view-projection
// matrix (OpenGL clip space). Used to skip objects no camera can see.
class Frustum {
  public:
    explicit Frustum(const glm::mat4& viewProjection);

    bool Intersects(const Aabb& box) const;
    bool Contains(const glm::vec3& point) const;

  private:
    std::array<glm::vec4, 6> _planes;  // xyz = inward normal, w = distance
};

}  // namespace engine
