/*
 * Builds the backends behind the RenderDevice interface: a null one that needs no surface, and the
 * GL one on an EGL surface or a window. The GL device takes ownership of its surface, and both GL
 * routes pass on the caller's error pointer.
 */
#include "engine/render/RenderDevices.h"

#include "engine/render/EglOffscreenSurface.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/WindowSurface.h"

namespace engine {

std::unique_ptr<RenderDevice> RenderDevices::CreateNull(glm::ivec2 size) {
    return std::make_unique<NullRenderDevice>(size);
}

std::unique_ptr<RenderDevice> RenderDevices::CreateOffscreen(glm::ivec2 size, std::string* error) {
    auto surface = EglOffscreenSurface::Create(size, error);
    if (!surface) {
        return nullptr;
    }
    return GlRenderDevice::Create(std::move(surface), size, error);
}

std::unique_ptr<RenderDevice> RenderDevices::CreateForWindow(Window& window, std::string* error) {
    return GlRenderDevice::Create(std::make_unique<WindowSurface>(window), window.Size(), error);
}

}  // namespace engine
