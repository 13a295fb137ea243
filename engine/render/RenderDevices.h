#pragma once

#include <memory>
#include <string>

#include "engine/platform/Window.h"
#include "engine/render/RenderDevice.h"

namespace engine {

enum class RenderBackend {
    Null,       // headless: no window, no GPU, nothing drawn
    Offscreen,  // OpenGL without a display (EGL surfaceless), for screenshots
    Window,     // OpenGL on the game window
};

// Makes the backend for a run. None, with the reason in `error`, when OpenGL
// is unavailable (the caller decides whether to fall back to null).
class RenderDevices {
  public:
    static std::unique_ptr<RenderDevice> CreateNull(glm::ivec2 size = {1280, 720});
    static std::unique_ptr<RenderDevice> CreateOffscreen(glm::ivec2 size, std::string* error = nullptr);
    static std::unique_ptr<RenderDevice> CreateForWindow(Window& window, std::string* error = nullptr);
};

}  // namespace engine
