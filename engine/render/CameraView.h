#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/render/SkyLook.h"

namespace engine {

// A rectangle in normalised screen coordinates (0..1, origin lower left).
struct ViewportRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
};

enum class CameraClear {
    Sky,        // fill the viewport with the background colour and clear depth
    DepthOnly,  // keep the colour (an overlay camera), clear depth
    Nothing,
};

// Everything the renderer needs to know about one camera for one frame.
struct CameraView {
    glm::mat4 view{1.0f};       // world → camera (camera looks along -Z)
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 1000.0f;  // nothing beyond is drawn
    ViewportRect viewport;
    uint32_t cullingMask = ~0u;  // bit n set: layer n is drawn
    int depth = 0;               // lower depth renders first
    CameraClear clear = CameraClear::Sky;
    glm::vec4 background{0.55f, 0.75f, 0.95f, 1.0f};
    // With alpha above 0, Sky clears paint a gradient from `background` at the
    // horizon to this colour overhead.
    glm::vec4 skyZenith{0.0f};
    SkyLook sky;  // what the sky gradient shows (its scene's)
};

// The rectangle in pixels of a normalised viewport on a target of the given
// size (x, y, width, height; origin lower left, as OpenGL's viewport).
glm::ivec4 ViewportPixels(const ViewportRect& rect, glm::ivec2 targetSize);
glm::mat4 ProjectionMatrix(const CameraView& camera, glm::ivec2 targetSize);

}  // namespace engine
