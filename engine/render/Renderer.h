#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderStats.h"

namespace engine {

// The renderer the engine talks to: culls each frame's draw list for every
// camera (layer mask, far distance, level of detail, view frustum), orders the
// survivors for few state changes and hands the passes to the backend. The
// statistics are the same with every backend, so headless runs report the
// draw calls and triangles a drawn run would submit.
class Renderer {
  public:
    explicit Renderer(std::unique_ptr<RenderDevice> device);

    RenderDevice& Device() { return *_device; }
    glm::ivec2 Size() const { return _device->Size(); }

    // Draws every camera in depth order and finishes the frame.
    void Render(const RenderFrame& frame);
    const RenderStats& LastStats() const { return _stats; }

    // Writes the next rendered frame to a PNG file (taken before it is shown).
    void RequestScreenshot(std::string path);
    bool HasPendingScreenshot() const { return _screenshotPath.has_value(); }
    // Whether the last requested screenshot was written (none before any).
    std::optional<bool> LastScreenshotWritten() const { return _screenshotWritten; }
    // The last frame's pixels; none with the null backend.
    std::optional<Image> Capture() { return _device->ReadPixels(); }

    // The culling step alone, for one camera (also used by tests).
    static RenderPass BuildPass(const CameraView& camera, const RenderFrame& frame, glm::ivec2 targetSize,
                                RenderStats& stats);
    // The same with every item's world bounds (in item order) worked out
    // beforehand, once for all the frame's cameras.
    static RenderPass BuildPass(const CameraView& camera, const RenderFrame& frame,
                                std::span<const Aabb> worldBounds, glm::ivec2 targetSize, RenderStats& stats);

  private:
    std::unique_ptr<RenderDevice> _device;
    RenderStats _stats;
    std::optional<std::string> _screenshotPath;
    std::optional<bool> _screenshotWritten;
};

}  // namespace engine
