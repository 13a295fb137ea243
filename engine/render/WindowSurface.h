#pragma once

#include "engine/platform/Window.h"
#include "engine/render/GlSurface.h"

namespace engine {

// Draws into a game window's back buffer; Present swaps (vsync paces it).
class WindowSurface : public GlSurface {
  public:
    explicit WindowSurface(Window& window) : _window(window) {}
    bool MakeCurrent() override { return _window.MakeCurrent(); }
    bool HasWindow() const override { return true; }
    glm::ivec2 Size() const override { return _window.Size(); }
    void Present() override { _window.SwapBuffers(); }

  private:
    Window& _window;
};

}  // namespace engine
