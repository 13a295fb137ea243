#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/CameraView.h"

namespace engine {

class Transform;

// A camera on a scene object: it looks along its object's forward (+Z) with +Y
// up and renders into its viewport rectangle, drawing the layers of its culling
// mask. Cameras render in depth order (lower first); a camera's far distance
// also ends what it draws.
class Camera : public Component {
  public:
    float FieldOfView() const { return _view.fieldOfView; }
    void SetFieldOfView(float degrees) { _view.fieldOfView = degrees; }
    float NearClip() const { return _view.nearClip; }
    void SetNearClip(float distance) { _view.nearClip = distance; }
    float FarClip() const { return _view.farClip; }
    void SetFarClip(float distance) { _view.farClip = distance; }
    const ViewportRect& Viewport() const { return _view.viewport; }
    void SetViewport(const ViewportRect& rect) { _view.viewport = rect; }
    uint32_t CullingMask() const { return _view.cullingMask; }
    void SetCullingMask(uint32_t mask) { _view.cullingMask = mask; }
    int Depth() const { return _view.depth; }
    void SetDepth(int depth) { _view.depth = depth; }
    CameraClear Clear() const { return _view.clear; }
    void SetClear(CameraClear clear) { _view.clear = clear; }
    const glm::vec4& Background() const { return _view.background; }
    void SetBackground(const glm::vec4& color) { _view.background = color; }
    // Sky clears blend from the background at the horizon to this overhead
    // (alpha 0: a plain background).
    const glm::vec4& SkyZenith() const { return _view.skyZenith; }
    void SetSkyZenith(const glm::vec4& color) { _view.skyZenith = color; }

    // The camera as the renderer sees it this frame.
    CameraView View() const;
    // World → camera for a camera placed at `transform` (OpenGL eye space: the
    // game's forward becomes -Z, so the matrix flips handedness).
    static glm::mat4 ViewMatrix(const Transform& transform);

    void OnEnable() override;
    void OnDisable() override;

  private:
    CameraView _view;
};

}  // namespace engine
