#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Shapes of partly filled images in the unit square (0,0 lower left .. 1,1
// upper right); the image maps them onto its rectangle and texture.

enum class FillAxis { Horizontal, Vertical };

// The filled part of a linear fill: lower-left and upper-right corners. It grows
// from the left (or bottom) edge, or from the right (or top) edge with fromEnd.
struct FillBox {
    glm::vec2 min{0.0f};
    glm::vec2 max{1.0f};
};
FillBox LinearFill(float amount, FillAxis axis, bool fromEnd);

// A radial fill of `amount` × 360 degrees starting at the top centre, turning
// clockwise or counter-clockwise: a fan of triangles about the centre (three
// points each). Empty at 0, the whole square at 1.
std::vector<glm::vec2> RadialFill(float amount, bool clockwise);

}  // namespace engine
