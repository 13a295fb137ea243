/*
 * Turns a camera's normalised viewport and lens settings into a pixel rectangle and an OpenGL
 * projection, bringing out-of-range settings into a usable range.
 */
#include "engine/render/CameraView.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::ivec4 ViewportPixels(const ViewportRect& rect, glm::ivec2 size) {
    auto clamp01 = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    const float x0 = clamp01(rect.x);
    const float y0 = clamp01(rect.y);
    const float x1 = clamp01(rect.x + rect.width);
    const float y1 = clamp01(rect.y + rect.height);
    // Edges are rounded, not widths, so adjoining viewports share an edge without gap or overlap:
    // on 101 pixels the halves become 0..51 and 51..101.
    const int px0 = static_cast<int>(std::lround(x0 * static_cast<float>(size.x)));
    const int py0 = static_cast<int>(std::lround(y0 * static_cast<float>(size.y)));
    const int px1 = static_cast<int>(std::lround(x1 * static_cast<float>(size.x)));
    const int py1 = static_cast<int>(std::lround(y1 * static_cast<float>(size.y)));
    return {px0, py0, std::max(px1 - px0, 0), std::max(py1 - py0, 0)};
}

glm::mat4 ProjectionMatrix(const CameraView& camera, glm::ivec2 size) {
    const glm::ivec4 px = ViewportPixels(camera.viewport, size);
    // A viewport without height would divide by zero, so it gets a square aspect.
    const float aspect = px.w > 0 ? static_cast<float>(px.z) / static_cast<float>(px.w) : 1.0f;
    const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
    const float nearClip = std::max(camera.nearClip, 1e-3f);
    // Far stays above near, since equal distances would divide by zero in the projection.
    const float farClip = std::max(camera.farClip, nearClip * 1.001f);
    return glm::perspective(glm::radians(fov), aspect, nearClip, farClip);
}

}  // namespace engine
