#pragma once

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"

namespace engine {

class Camera;
class DirectionalLight;
class SceneDrawable;

// The drawing side of one scene: the cameras, lights and drawables whose
// components are enabled in it (they register themselves in OnEnable and leave
// in OnDisable), in registration order.
class RenderScene : public SceneSystem {
  public:
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(DirectionalLight& light);
    void Remove(DirectionalLight& light);
    void Add(SceneDrawable& drawable);
    void Remove(SceneDrawable& drawable);

    const std::vector<Camera*>& Cameras() const { return _cameras; }
    const std::vector<DirectionalLight*>& Lights() const { return _lights; }
    const std::vector<SceneDrawable*>& Drawables() const { return _drawables; }
    // How many draw items the drawables gave last frame, so the next frame's
    // list is made that large at once (a hint; drawing goes right without it).
    size_t LastItemCount() const { return _lastItemCount; }
    void SetLastItemCount(size_t count) const { _lastItemCount = count; }

    // Components join the scene they are in while enabled.
    template <class T>
    static void Join(T& component);
    template <class T>
    static void Leave(T& component);

  private:
    std::vector<Camera*> _cameras;
    std::vector<DirectionalLight*> _lights;
    std::vector<SceneDrawable*> _drawables;
    mutable size_t _lastItemCount = 0;
};

template <class T>
void RenderScene::Join(T& component) {
    component.GetScene().template GetOrAddSystem<RenderScene>().Add(component);
}

template <class T>
void RenderScene::Leave(T& component) {
    if (auto* scene = component.GetScene().template GetSystem<RenderScene>()) {
        scene->Remove(component);
    }
}

}  // namespace engine
