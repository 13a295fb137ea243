#pragma once

namespace engine {

class Scene;

// An extension that lives in one Scene and is stepped by the main loop while the
// scene is live (the active scene and the persistent scene). This is where an
// engine module hangs per-scene state:
//   - physics: one dynamics world per scene. Each fixed step the loop calls, in
//     order, every component's FixedUpdate, then FixedStep(fixedDt) of each system
//     (step the world), then AfterFixedStep() of each system (deliver trigger
//     enter/exit and collision callbacks), then the routines waiting for the fixed step.
//   - rendering: PreRender() runs each frame after LateUpdate and the end-of-frame
//     routines, right before the render hook; a renderer system can keep the scene's
//     cameras and renderers registered by their components (OnEnable/OnDisable).
// Components reach their scene's system with
//   GetScene().GetOrAddSystem<PhysicsWorld>()
// Systems run in the order they were added. When the scene unloads, OnSceneUnload()
// is called on every system before any object is destroyed, then the objects are
// destroyed (their OnDisable/OnDestroy may still use the system), then the systems.
class SceneSystem {
  public:
    SceneSystem() = default;
    virtual ~SceneSystem() = default;
    SceneSystem(const SceneSystem&) = delete;
    SceneSystem& operator=(const SceneSystem&) = delete;

    virtual void FixedStep(float /*fixedDt*/) {}
    virtual void AfterFixedStep() {}
    virtual void PreRender() {}
    virtual void OnSceneUnload() {}

    Scene& GetScene() const { return *_scene; }

  private:
    friend class Scene;
    Scene* _scene = nullptr;
};

}  // namespace engine
