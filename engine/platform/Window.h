#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/PlatformEventQueue.h"

struct SDL_Window;
struct _SDL_GameController;

namespace engine {

struct WindowSettings {
    std::string title = "Splitslope";
    glm::ivec2 size{1280, 720};
    bool fullscreen = false;
    bool vsync = true;  // with vsync the frame rate follows the display (60 Hz target)
};

// The game window (SDL2) with its OpenGL 3.3 core context, and the source of
// keyboard, gamepad and window events.
class Window {
  public:
    // None, with the reason in `error`, when there is no display or no GL.
    static std::unique_ptr<Window> Create(const WindowSettings& settings, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    glm::ivec2 Size() const;  // drawable size in pixels
    bool IsFullscreen() const { return _fullscreen; }
    void SetFullscreen(bool fullscreen);
    // The icon the desktop shows for the window: 8-bit RGBA pixels, rows from the top.
    void SetIcon(int width, int height, const std::vector<std::uint8_t>& rgba);
    bool MakeCurrent();
    void SwapBuffers();

    // Moves every pending SDL event into the queue as platform events.
    void PollEvents(PlatformEventQueue& queue);

  private:
    Window() = default;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _fullscreen = false;
    std::map<int, _SDL_GameController*> _gamepads;
};

}  // namespace engine
