/*
 * Computes partly filled shapes in the unit square: a linear fill moves one side of a full box, a
 * radial fill fans triangles around the centre.
 */
#include "engine/ui/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kTau = 6.28318530718f;
}

FillBox LinearFill(float amount, FillAxis axis, bool fromEnd) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    const int i = axis == FillAxis::Horizontal ? 0 : 1;
    FillBox box;
    if (fromEnd) {
        // An amount of 0.25 spans 0.75 to 1 on this axis; the other axis stays full.
        box.min[i] = 1.0f - amount;
    } else {
        box.max[i] = amount;
    }
    return box;
}

std::vector<glm::vec2> RadialFill(float amount, bool clockwise) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    std::vector<glm::vec2> triangles;
    if (amount <= 0.0f) {
        return triangles;
    }
    const float end = amount * kTau;
    const float side = clockwise ? 1.0f : -1.0f;
    // The square's edge in direction `angle` (0 = up, turning with `side`).
    auto edgePoint = [&](float angle) {
        const glm::vec2 d{side * std::sin(angle), std::cos(angle)};
        // Dividing by the larger component lands the point on the square's edge: at 45 degrees
        // clockwise, both are about 0.707, which gives the corner (1, 1).
        const float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
        return glm::clamp(glm::vec2(0.5f) + d * t, glm::vec2(0.0f), glm::vec2(1.0f));
    };
    std::vector<float> angles{0.0f};
    for (int corner = 0; corner < 4; ++corner) {
        const float angle = kTau * (0.125f + 0.25f * static_cast<float>(corner));
        // Each corner passed needs its own vertex, or a triangle would cut it off. An amount of
        // 0.25 gives 0, 45 and 90 degrees, so two triangles.
        if (angle < end) {
            angles.push_back(angle);
        }
    }
    angles.push_back(end);
    const glm::vec2 centre{0.5f};
    for (size_t k = 0; k + 1 < angles.size(); ++k) {
        triangles.push_back(centre);
        triangles.push_back(edgePoint(angles[k]));
        triangles.push_back(edgePoint(angles[k + 1]));
    }
    return triangles;
}

}  // namespace engine
