#include "app/AppWindow.h"

#include "engine/core/Log.h"
#include "engine/render/RenderDevices.h"

namespace app {

AppWindow::AppWindow(Kind kind, std::unique_ptr<engine::Window> window,
                     std::unique_ptr<engine::RenderDevice> device)
    : _kind(kind),
      _window(std::move(window)),
      _renderer(std::make_unique<engine::Renderer>(std::move(device))) {}

std::unique_ptr<AppWindow> AppWindow::Open(const engine::CommandLine& options, std::string& error) {
    const glm::ivec2 screenSize{options.width, options.height};
    auto headless = [screenSize] {
        return std::unique_ptr<AppWindow>(
            new AppWindow(Kind::Headless, nullptr, engine::RenderDevices::CreateNull(screenSize)));
    };
    if (options.headless) {
        return headless();
    }
    if (options.offscreen) {
        std::string reason;
        auto device = engine::RenderDevices::CreateOffscreen(screenSize, &reason);
        if (!device) {
            error = "No offscreen OpenGL 3.3 context: " + reason;
            return nullptr;
        }
        return std::unique_ptr<AppWindow>(new AppWindow(Kind::Offscreen, nullptr, std::move(device)));
    }
    std::string reason;
    engine::WindowSettings settings;
    settings.size = screenSize;
    auto window = engine::Window::Create(settings, &reason);
    std::unique_ptr<engine::RenderDevice> device;
    if (window) {
        device = engine::RenderDevices::CreateForWindow(*window, &reason);
    }
    if (!device) {
        engine::Log::Info("No game window (" + reason + "): running the headless game.");
        return headless();
    }
    return std::unique_ptr<AppWindow>(new AppWindow(Kind::Window, std::move(window), std::move(device)));
}

bool AppWindow::PollEvents() {
    _events.clear();
    if (!_window) {
        return true;
    }
    _window->PollEvents(_queue);
    bool open = true;
    for (engine::PlatformEvent& event : _queue.Drain()) {
        switch (event.type) {
            case engine::PlatformEvent::Type::Quit:
                open = false;
                break;
            case engine::PlatformEvent::Type::WindowResized:
                _renderer->Device().Resize(event.size);
                break;
            case engine::PlatformEvent::Type::KeyDown:
                if (event.name == "F11" && !event.repeat) {
                    _window->SetFullscreen(!_window->IsFullscreen());
                }
                _events.push_back(std::move(event));
                break;
            default:
                _events.push_back(std::move(event));
                break;
        }
    }
    return open;
}

}  // namespace app
