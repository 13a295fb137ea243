#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/CameraView.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/UiDrawList.h"

namespace engine {

// One draw after culling, with its material values already resolved.
struct VisibleDraw {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    glm::vec4 tint{1.0f};
    float alpha = 1.0f;
    bool dither = false;
    float distance = 0.0f;  // from the camera, for ordering
};

// One camera's pass as the backend sees it.
struct RenderPass {
    glm::ivec4 viewport{0};  // pixels, origin lower left
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    CameraClear clear = CameraClear::Sky;
    glm::vec4 background{0.0f};
    glm::vec4 skyZenith{0.0f};  // alpha 0: a plain background
    SkyLook sky;
    glm::vec3 eye{0.0f};  // the camera's position in the world
    // The lamps nearest the camera (at most kMaxLamps), lighting the lit kinds per vertex.
    std::vector<PointLamp> lamps;
    FogSettings fog;
    SceneLighting lighting;
    std::vector<VisibleDraw> opaque;  // sorted for few state changes
    // Back to front: blended kinds, and faded dithered ones (a ghost), which first
    // lay down their depth and then blend only their nearest surface.
    std::vector<VisibleDraw> transparent;
};

// The drawing backend: OpenGL (window or offscreen) or null (headless). The
// game never talks to it directly; the Renderer culls and sorts, then hands it
// passes.
class RenderDevice {
  public:
    virtual ~RenderDevice() = default;

    virtual std::string_view Name() const = 0;
    // Size of the render target in pixels.
    virtual glm::ivec2 Size() const = 0;
    virtual void Resize(glm::ivec2 size) = 0;

    // Starts a frame, the whole target cleared to the colour (the first
    // camera's background, so cameras that share it need not clear again).
    virtual void BeginFrame(const glm::vec4& clearColor) = 0;
    virtual void DrawPass(const RenderPass& pass) = 0;
    // Draws UI triangles into a pixel rectangle (blended, in list order).
    virtual void DrawUi(const UiDrawList& /*list*/, glm::ivec4 /*viewport*/) {}
    // The picture drawn so far this frame (before EndFrame), or the last
    // finished one; none when the backend does not draw.
    virtual std::optional<Image> ReadPixels() = 0;
    // Finishes the frame (shows it on a window).
    virtual void EndFrame() = 0;
};

}  // namespace engine
