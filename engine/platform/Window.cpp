/*
 * Owns the SDL window, its OpenGL context and the opened gamepads, and translates SDL events into
 * PlatformEvents. Create starts the SDL subsystems before it makes a Window, and from then on the
 * destructor gives back whatever exists, so a start that fails halfway cleans up after itself.
 * PollEvents also keeps the gamepad map current, keyed by the instance id that the queued events
 * carry.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<Window> Window::Create(const WindowSettings& settings, std::string* error) {
    // Reads SDL_GetError() before the return destroys a partly built Window, whose cleanup calls
    // could change the message.
    auto fail = [&](const std::string& text) -> std::unique_ptr<Window> {
        if (error != nullptr) {
            *error = text + ": " + SDL_GetError();
        }
        return nullptr;
    };
    // No Window exists yet, so a failure here does not run the destructor's SDL_QuitSubSystem.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        return fail("cannot start SDL video");
    }
    // SDL uses these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    std::unique_ptr<Window> window(new Window());
    window->_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       settings.size.x, settings.size.y, flags);
    if (window->_window == nullptr) {
        return fail("cannot open the window");
    }
    window->_context = SDL_GL_CreateContext(window->_window);
    if (window->_context == nullptr) {
        return fail("cannot create an OpenGL 3.3 core context");
    }
    window->_fullscreen = settings.fullscreen;
    // Applies to the context just created, which SDL has made current. A refusal matters only when
    // vsync was wanted, and even then the window is kept.
    if (SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0) != 0 && settings.vsync) {
        Log::Warning(std::string("Vsync is not available: ") + SDL_GetError());
    }
    return window;
}

// Releases in dependency order: pads and context before the window, the subsystems last. The null
// checks serve a Window whose creation stopped halfway.
Window::~Window() {
    for (auto& [id, pad] : _gamepads) {
        SDL_GameControllerClose(pad);
    }
    if (_context != nullptr) {
        SDL_GL_DeleteContext(_context);
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

// Asks for the drawable size because a high-DPI window can have more pixels than its size in
// screen units.
glm::ivec2 Window::Size() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

// _fullscreen changes only when SDL agrees, so a failed switch leaves IsFullscreen() as it was.
void Window::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        _fullscreen = fullscreen;
    } else {
        Log::Warning(std::string("Cannot change full screen mode: ") + SDL_GetError());
    }
}

// Ignores a picture whose byte count does not fit its size: 2 by 2 pixels need 16 bytes. The sides
// are widened to size_t first so that the product does not overflow an int.
void Window::SetIcon(int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return;
    }
    // SDL copies the pixels; the surface only borrows them for the call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width,
                                                              height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Warning(std::string("Cannot set the window icon: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(_window, surface);
    SDL_FreeSurface(surface);
}

bool Window::MakeCurrent() {
    return SDL_GL_MakeCurrent(_window, _context) == 0;
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(_window);
}

void Window::PollEvents(PlatformEventQueue& queue) {
    SDL_Event e;
    // Inside the switch, break leads to the Push below while continue drops the event.
    while (SDL_PollEvent(&e) != 0) {
        PlatformEvent out;
        switch (e.type) {
            case SDL_QUIT:
                out.type = PlatformEvent::Type::Quit;
                break;
            case SDL_WINDOWEVENT:
                // SDL sends SIZE_CHANGED for resizes by the user and by the program alike, so this
                // one event covers both.
                if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) {
                    continue;
                }
                out.type = PlatformEvent::Type::WindowResized;
                out.size = Size();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                out.type = e.type == SDL_KEYDOWN ? PlatformEvent::Type::KeyDown : PlatformEvent::Type::KeyUp;
                out.code = static_cast<int>(e.key.keysym.scancode);
                out.name = SDL_GetScancodeName(e.key.keysym.scancode);
                out.repeat = e.key.repeat != 0;
                break;
            case SDL_CONTROLLERDEVICEADDED: {
                // Here which is a device index, used for opening; later events name the pad by its
                // instance id, so that id becomes the map key.
                SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
                if (pad == nullptr) {
                    continue;
                }
                out.type = PlatformEvent::Type::GamepadAdded;
                out.device = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                const char* name = SDL_GameControllerName(pad);
                out.name = name != nullptr ? name : "";
                _gamepads[out.device] = pad;
                break;
            }
            case SDL_CONTROLLERDEVICEREMOVED: {
                out.type = PlatformEvent::Type::GamepadRemoved;
                out.device = e.cdevice.which;
                // The removal is queued even for a pad that is not in the map, such as one that
                // failed to open.
                auto it = _gamepads.find(out.device);
                if (it != _gamepads.end()) {
                    SDL_GameControllerClose(it->second);
                    _gamepads.erase(it);
                }
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                out.type = e.type == SDL_CONTROLLERBUTTONDOWN ? PlatformEvent::Type::GamepadButtonDown
                                                              : PlatformEvent::Type::GamepadButtonUp;
                out.device = e.cbutton.which;
                out.code = e.cbutton.button;
                const char* name = SDL_GameControllerGetStringForButton(
                    static_cast<SDL_GameControllerButton>(e.cbutton.button));
                out.name = name != nullptr ? name : "";
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                out.type = PlatformEvent::Type::GamepadAxis;
                out.device = e.caxis.which;
                out.code = e.caxis.axis;
                const char* name =
                    SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
                out.name = name != nullptr ? name : "";
                // The raw range is -32768 to 32767, so the negative end gives about -1.00003 and
                // needs the clamp.
                out.value = std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f);
                break;
            }
            default:
                continue;
        }
        queue.Push(std::move(out));
    }
}

}  // namespace engine
