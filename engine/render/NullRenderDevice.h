#pragma once

#include "engine/render/RenderDevice.h"

namespace engine {

// Draws nothing: headless runs go through exactly the same culling and
// statistics as drawn runs, only the pixels are missing.
class NullRenderDevice : public RenderDevice {
  public:
    explicit NullRenderDevice(glm::ivec2 size = {1280, 720}) : _size(size) {}

    std::string_view Name() const override { return "null"; }
    glm::ivec2 Size() const override { return _size; }
    void Resize(glm::ivec2 size) override { _size = size; }
    void BeginFrame() override { _passesThisFrame = 0; }
    void DrawPass(const RenderPass&) override { ++_passesThisFrame; }
    std::optional<Image> ReadPixels() override { return std::nullopt; }
    void EndFrame() override { ++_frames; }

    int Frames() const { return _frames; }
    int PassesThisFrame() const { return _passesThisFrame; }

  private:
    glm::ivec2 _size;
    int _frames = 0;
    int _passesThisFrame = 0;
};

}  // namespace engine
