/*
 * Opens the place a run draws to and turns the window's raw events into the frame's list. Open
 * tries the command line's choices in a fixed order, headless, offscreen, then the game window,
 * and hands the device it made to the renderer that the AppWindow owns. PollEvents drains the
 * queue, acts on closing, resizing and F11 itself, and leaves the events meant for others in
 * _events until its next call.
 */
#include "app/AppWindow.h"

#include "app/AppIcon.h"
#include "engine/assets/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderDevices.h"

namespace app {

namespace {
constexpr glm::ivec2 c_screenSize{1280, 720};
// Has to be one of AppIcon::Sizes(): FileName only builds a name, here
// "Icons/App/splitslope_64.png", and does not check that the size is ever drawn.
constexpr int c_windowIconSize = 64;

// The application icon the thumbnails tool drew, when the data folder has it.
void SetAppIcon(engine::Window& window) {
    // GameRun::Run sets the main folder before it opens the window, so null here means the run has
    // no data folder. The icon is optional: no path through this function stops the window from
    // opening.
    const engine::DataFolder* data = engine::DataFolder::Main();
    if (data == nullptr) {
        return;
    }
    const std::string file = AppIcon::FileName(c_windowIconSize);
    auto path = data->Resolve(file);
    if (!path || !data->Exists(file)) {
        engine::Log::Warning("No window icon: " + engine::DataFolder::DisplayName(file) + " is missing");
        return;
    }
    if (std::optional<engine::Image> icon = engine::PngFile::Read(path->string())) {
        window.SetIcon(icon->width, icon->height, icon->pixels);
    }
}
}  // namespace

AppWindow::AppWindow(Kind kind, std::unique_ptr<engine::Window> window,
                     std::unique_ptr<engine::RenderDevice> device)
    : _kind(kind),
      _window(std::move(window)),
      _renderer(std::make_unique<engine::Renderer>(std::move(device))) {}

std::unique_ptr<AppWindow> AppWindow::Open(const engine::CommandLine& options, std::string& error) {
    // Uses new because the constructor is private, out of reach of std::make_unique.
    auto headless = [] {
        return std::unique_ptr<AppWindow>(
            new AppWindow(Kind::Headless, nullptr, engine::RenderDevices::CreateNull(c_screenSize)));
    };
    // Tested first, so --headless wins when --offscreen is given too.
    if (options.headless) {
        return headless();
    }
    if (options.offscreen) {
        std::string reason;
        // Offscreen pictures take --size too (the television's 1920x1080 for the render budget).
        const glm::ivec2 size = options.windowSize
                                    ? glm::ivec2{options.windowSize->width, options.windowSize->height}
                                    : c_screenSize;
        auto device = engine::RenderDevices::CreateOffscreen(size, &reason);
        if (!device) {
            error = "No offscreen OpenGL 3.3 context: " + reason;
            return nullptr;
        }
        return std::unique_ptr<AppWindow>(new AppWindow(Kind::Offscreen, nullptr, std::move(device)));
    }
    // Shared by both steps below, so the message names whichever failed. Without a window the
    // device stays null, and the one check on it covers both cases.
    std::string reason;
    engine::WindowSettings settings;
    // Full screen on the television unless a window size is asked for; F11 switches.
    settings.fullscreen = !options.windowSize;
    settings.size =
        options.windowSize ? glm::ivec2{options.windowSize->width, options.windowSize->height} : c_screenSize;
    auto window = engine::Window::Create(settings, &reason);
    std::unique_ptr<engine::RenderDevice> device;
    if (window) {
        device = engine::RenderDevices::CreateForWindow(*window, &reason);
    }
    if (!device) {
        error = "cannot open the game window (" + reason +
                "); without a display run with --headless (no pictures) or --offscreen (pictures, no window)";
        return nullptr;
    }
    SetAppIcon(*window);
    return std::unique_ptr<AppWindow>(new AppWindow(Kind::Window, std::move(window), std::move(device)));
}

bool AppWindow::PollEvents() {
    // Cleared before the early return, so Events() never repeats an earlier frame's events.
    _events.clear();
    if (!_window) {
        return true;
    }
    _window->PollEvents(_queue);
    // A quit only lowers this flag; the events queued behind it are still handled.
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
                // A held key sends repeats, which would flip the mode again and again. The press
                // itself is still passed on, and its name is read before the move.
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
