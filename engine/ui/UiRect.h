#pragma once

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned rectangle in canvas units, origin lower left, y up.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    // The point at normalised coordinates (0,0 lower left .. 1,1 upper right).
    glm::vec2 PointAt(glm::vec2 normalized) const { return min + size * normalized; }
    bool operator==(const UiRect&) const = default;
};

}  // namespace engine
