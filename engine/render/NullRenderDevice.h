#pragma once

#include <span>
#include <vector>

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
    void BeginFrame(const glm::vec4&) override {
        _passesThisFrame = 0;
        _uiCount = 0;
    }
    void DrawPass(const RenderPass&) override { ++_passesThisFrame; }
    // Kept so headless runs and tests can see what the UI would show; copied
    // into the last frame's lists, so their memory serves frame after frame.
    void DrawUi(const UiDrawList& list, glm::ivec4) override {
        if (_uiCount < _uiThisFrame.size()) {
            _uiThisFrame[_uiCount] = list;
        } else {
            _uiThisFrame.push_back(list);
        }
        ++_uiCount;
    }
    std::optional<Image> ReadPixels() override { return std::nullopt; }
    void EndFrame() override { ++_frames; }

    int Frames() const { return _frames; }
    int PassesThisFrame() const { return _passesThisFrame; }
    std::span<const UiDrawList> UiThisFrame() const { return {_uiThisFrame.data(), _uiCount}; }

  private:
    glm::ivec2 _size;
    int _frames = 0;
    int _passesThisFrame = 0;
    std::vector<UiDrawList> _uiThisFrame;  // the first _uiCount are this frame's
    size_t _uiCount = 0;
};

}  // namespace engine
