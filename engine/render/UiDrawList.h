#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/CameraView.h"
#include "engine/render/Texture.h"

namespace engine {

// One corner of a UI triangle. `textured` 0 draws the colour alone, 1 the
// colour times the batch's texture, so solid rectangles and text share batches.
struct UiVertex {
    glm::vec3 position{0.0f};  // canvas units; z only for world-space canvases
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
    float textured = 0.0f;
};

// Consecutive triangles that go to the GPU in one draw call.
struct UiBatch {
    const Texture* texture = nullptr;  // none: every vertex is untextured
    glm::mat4 transform{1.0f};         // canvas units → clip space
    bool depthTest = false;            // world-space canvases hide behind the world
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// What one element put on screen, for headless runs and tests to inspect.
struct UiDrawnElement {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    std::string name;  // the element's object name
    // x, y, width, height: screen canvases in target pixels (origin lower
    // left), world canvases in canvas units
    glm::vec4 rect{0.0f};
    glm::vec4 color{1.0f};  // after opacity groups
    std::string text;       // Text: the visible characters without markup
    float fill = 1.0f;      // Image: fill amount
};

// The UI drawn into one screen rectangle: either after every camera (screen
// canvases) or right after one camera's pass, through its depth (world canvases).
struct UiDrawList {
    ViewportRect viewport;
    int cameraIndex = -1;  // index into the frame's cameras, or -1 for on top of all
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiBatch> batches;
    std::vector<UiDrawnElement> elements;

    bool IsEmpty() const { return batches.empty(); }
};

}  // namespace engine
