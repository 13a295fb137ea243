#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/CommandLine.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/platform/PlatformEventQueue.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

namespace app {

// Where a run draws: the game window (full screen, or a window of --size; vsync;
// the application icon from the data folder), an OpenGL context
// without any display (--offscreen) or nothing at all (--headless). The three
// differ only in the renderer's backend; the game runs the same in each.
class AppWindow {
  public:
    enum class Kind { Headless, Offscreen, Window };

    // --headless: the null backend. --offscreen: EGL without a display; none
    // (with the reason in `error`) when this machine cannot make the context.
    // Otherwise the game window; none without a display (or GL), with `error`
    // saying so and naming --headless and --offscreen.
    static std::unique_ptr<AppWindow> Open(const engine::CommandLine& options, std::string& error);

    Kind GetKind() const { return _kind; }
    engine::Renderer& GetRenderer() { return *_renderer; }

    // Reads the window's events: a resize resizes the backend, F11 toggles full
    // screen. Answers false once the window was closed. The other events (keys,
    // gamepads) are this frame's Events().
    bool PollEvents();
    const std::vector<engine::PlatformEvent>& Events() const { return _events; }

  private:
    AppWindow(Kind kind, std::unique_ptr<engine::Window> window,
              std::unique_ptr<engine::RenderDevice> device);

    Kind _kind;
    std::unique_ptr<engine::Window> _window;  // before the renderer: its context outlives the device
    std::unique_ptr<engine::Renderer> _renderer;
    engine::PlatformEventQueue _queue;
    std::vector<engine::PlatformEvent> _events;
};

}  // namespace app
