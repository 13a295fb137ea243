/*
 * Turns a canvas's render mode, viewport and scaler into a scale and a root rectangle, and lays
 * the tree out by running the drawer without a draw list. Enabling registers the canvas for
 * drawing; disabling and destruction both unregister it.
 */
#include "engine/ui/Canvas.h"

#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/CanvasRegistry.h"

namespace engine {

float Canvas::ScaleFactor(glm::ivec2 targetSize) const {
    if (_mode == RenderMode::WorldSpace) {
        return _worldTextResolution;
    }
    const glm::ivec4 px = ViewportPixels(_viewport, targetSize);
    return _scaler.ScaleFactor(glm::vec2(px.z, px.w));
}

UiRect Canvas::RootRect(glm::ivec2 targetSize) const {
    if (_mode == RenderMode::WorldSpace) {
        return UiRect{{0.0f, 0.0f}, _worldSize};
    }
    const glm::ivec4 px = ViewportPixels(_viewport, targetSize);
    const float scale = ScaleFactor(targetSize);
    // An empty viewport or reference resolution gives scale 0, which must not reach the division
    // below.
    if (scale <= 0.0f) {
        return UiRect{};
    }
    // A viewport 1920 pixels wide at scale 1.5 is 1280 units wide.
    return UiRect{{0.0f, 0.0f}, glm::vec2(px.z, px.w) / scale};
}

void Canvas::Layout(glm::ivec2 targetSize) {
    CanvasDrawSettings settings;
    settings.root = RootRect(targetSize);
    settings.pixelsPerUnit = ScaleFactor(targetSize);
    CanvasDrawer::Draw(*this, settings, nullptr);
}

Canvas::~Canvas() {
    CanvasRegistry::Remove(*this);  // also when its object goes without OnDisable
}

void Canvas::OnEnable() {
    CanvasRegistry::Add(*this);
}

void Canvas::OnDisable() {
    CanvasRegistry::Remove(*this);
}

}  // namespace engine
