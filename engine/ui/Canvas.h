#pragma once

#include <glm/glm.hpp>

#include "engine/render/CameraView.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiPart.h"
#include "engine/ui/UiRect.h"

namespace engine {

// The root of a UI tree: its object's descendants with RectTransforms are laid
// out in it and their graphics drawn, in hierarchy order (later siblings on top).
//
// Screen canvases are bound to a rectangle of the screen (the viewport of the
// camera they belong to, e.g. one player's split-screen part), laid out at the
// scaler's reference resolution and scaled to that rectangle; they draw on top
// of everything, ordered by SortOrder. World canvases (rings, name plates,
// signs) stand at their object's position in the world, WorldSize canvas units
// large at MetresPerUnit, turned towards each camera that draws their layer,
// and hidden behind the world unless DepthTest is off.
class Canvas : public UiPart {
  public:
    Canvas() : UiPart(Kind::Canvas) {}
    ~Canvas() override;
    enum class RenderMode { ScreenSpace, WorldSpace };

    RenderMode Mode() const { return _mode; }
    void SetMode(RenderMode mode) { _mode = mode; }
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }

    // --- screen canvases
    const ViewportRect& Viewport() const { return _viewport; }
    void SetViewport(const ViewportRect& rect) { _viewport = rect; }
    // Bound to cameras: drawn into the rectangle of every camera whose culling
    // mask holds the canvas object's layer (a HUD on a player's private UI
    // layer follows that player's camera), instead of its own viewport. The
    // viewport then holds the rectangle it was last drawn into.
    bool CameraBound() const { return _cameraBound; }
    void SetCameraBound(bool bound) { _cameraBound = bound; }
    CanvasScaler& Scaler() { return _scaler; }
    const CanvasScaler& Scaler() const { return _scaler; }

    // --- world canvases
    glm::vec2 WorldSize() const { return _worldSize; }
    void SetWorldSize(glm::vec2 size) { _worldSize = size; }
    float MetresPerUnit() const { return _metresPerUnit; }
    void SetMetresPerUnit(float metres) { _metresPerUnit = metres; }
    // The point of the canvas (0..1) that sits at the object's position.
    glm::vec2 WorldPivot() const { return _worldPivot; }
    void SetWorldPivot(glm::vec2 pivot) { _worldPivot = pivot; }
    bool FacesCamera() const { return _facesCamera; }
    void SetFacesCamera(bool faces) { _facesCamera = faces; }
    bool DepthTest() const { return _depthTest; }
    void SetDepthTest(bool on) { _depthTest = on; }
    // Raster pixels per canvas unit for the texts of a world canvas (sharper
    // text seen up close costs atlas space).
    float WorldTextResolution() const { return _worldTextResolution; }
    void SetWorldTextResolution(float pixelsPerUnit) {
        _worldTextResolution = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    }

    // Pixels per canvas unit on a target of that size (the text resolution for
    // world canvases).
    float ScaleFactor(glm::ivec2 targetSize) const;
    // The canvas's own rectangle in canvas units.
    UiRect RootRect(glm::ivec2 targetSize) const;
    // Resolves every RectTransform below the canvas (RectTransform::Rect()),
    // without drawing.
    void Layout(glm::ivec2 targetSize);

    // How many vertices (x) and indices (y) its last draw added: the next draw
    // list starts with that much room instead of growing to it every frame.
    glm::uvec2 LastDrawSize() const { return _lastDrawSize; }
    void SetLastDrawSize(glm::uvec2 size) { _lastDrawSize = size; }

    // Joins and leaves the canvases drawn each frame (CanvasRegistry).
    void OnEnable() override;
    void OnDisable() override;

  private:
    RenderMode _mode = RenderMode::ScreenSpace;
    int _sortOrder = 0;
    ViewportRect _viewport;
    bool _cameraBound = false;
    CanvasScaler _scaler;
    glm::vec2 _worldSize{200.0f, 100.0f};
    float _metresPerUnit = 0.01f;
    glm::vec2 _worldPivot{0.5f};
    bool _facesCamera = true;
    bool _depthTest = true;
    float _worldTextResolution = 1.0f;
    glm::uvec2 _lastDrawSize{0u};
};

}  // namespace engine
