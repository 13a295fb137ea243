#pragma once

#include "engine/core/Component.h"
#include "engine/render/CameraView.h"

namespace engine {
class Camera;
}

namespace game {

class Cameraman;

// Shows what a follow camera sees: puts an engine camera on the Cameraman's
// world camera (clears to the sky) and one on its interface camera (same
// view, drawn right after it, keeping its colour) and each frame gives them the
// Cameraman's lenses (field of view, clip distances, drawn layers). The mode
// gives both the player's screen rectangle through SetViewport.
class FollowCameraView : public engine::Component {
  public:
    void SetViewport(const engine::ViewportRect& rect);
    const engine::ViewportRect& Viewport() const { return _viewport; }

    engine::Camera* WorldCamera() const { return _world; }
    engine::Camera* InterfaceCamera() const { return _interface; }

    void Awake() override;
    void LateUpdate(float dt) override;

  private:
    void Apply();

    Cameraman* _cameraman = nullptr;
    engine::Camera* _world = nullptr;
    engine::Camera* _interface = nullptr;
    engine::ViewportRect _viewport;
};

}  // namespace game
