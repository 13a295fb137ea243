/*
 * Drives up to two engine cameras from one Cameraman. Awake finds or adds a camera on each of its
 * two transforms and sets their clearing and drawing order, which stay fixed afterwards. Lenses
 * and viewport go through Apply, which runs on Awake, on SetViewport and in each LateUpdate, so
 * lens changes in the Cameraman show up without any notification.
 */
#include "game/rider/visual/FollowCameraView.h"

#include "engine/render/Camera.h"
#include "game/rider/camera/Cameraman.h"

namespace game {

namespace {

engine::Camera* CameraOn(engine::Transform* transform) {
    if (!transform) {
        return nullptr;
    }
    engine::GameObject& object = transform->GetGameObject();
    if (auto* camera = object.GetComponent<engine::Camera>()) {
        return camera;
    }
    return object.AddComponent<engine::Camera>();
}

void ApplyLens(engine::Camera& camera, const CameraLens& lens, const engine::ViewportRect& viewport) {
    camera.SetFieldOfView(lens.fieldOfView);
    camera.SetNearClip(lens.nearClip);
    camera.SetFarClip(lens.farClip);
    camera.SetCullingMask(lens.drawnLayers);
    camera.SetViewport(viewport);
}

}  // namespace

void FollowCameraView::Awake() {
    _cameraman = GetComponent<Cameraman>();
    if (!_cameraman) {
        return;
    }
    _world = CameraOn(_cameraman->myCam.Get());
    _interface = CameraOn(_cameraman->myUICam.Get());
    // Both references may name the same object, and CameraOn then returns the same camera twice.
    // Treating it as an interface camera would replace its sky clear with a depth-only one.
    if (_interface == _world) {
        _interface = nullptr;  // no interface camera of its own
    }
    if (_world) {
        _world->SetClear(engine::CameraClear::Sky);
        _world->SetDepth(0);
    }
    if (_interface) {
        _interface->SetClear(engine::CameraClear::DepthOnly);
        _interface->SetDepth(1);
    }
    Apply();
}

void FollowCameraView::SetViewport(const engine::ViewportRect& rect) {
    _viewport = rect;
    Apply();
}

// SetViewport may come before Awake: the rectangle is stored and applied once the cameras exist.
void FollowCameraView::LateUpdate(float) {
    Apply();
}

void FollowCameraView::Apply() {
    if (!_cameraman) {
        return;
    }
    if (_world) {
        ApplyLens(*_world, _cameraman->WorldLens(), _viewport);
    }
    if (_interface) {
        ApplyLens(*_interface, _cameraman->UiLens(), _viewport);
    }
}

}  // namespace game
