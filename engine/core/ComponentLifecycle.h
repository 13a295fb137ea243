#pragma once

namespace engine {

class Component;
class GameObject;
class Scene;

// The state changes behind Awake/OnEnable/OnDisable/OnDestroy, shared by
// GameObject, Scene, the destroy queue and the main loop. Engine-internal.
class ComponentLifecycle {
  public:
    // Brings the component in line with its object's state: Awake once the object is
    // active, then OnEnable + registration with the loop when enabled, or
    // OnDisable + removal when not.
    static void Refresh(Component& component);
    // Recomputes ActiveInHierarchy for the object and its subtree and refreshes the
    // components whose state changed; deactivated components lose their routines.
    static void RefreshHierarchy(GameObject& object);
    // Sets the scene of the object and its subtree.
    static void SetScene(GameObject& object, Scene& scene);
    // Immediate destruction with callbacks (end of frame or scene unload).
    static void DestroyNow(GameObject& object);
    static void DestroyNow(Component& component);
    // Takes a component off the loop's lists and stops its routines, without
    // callbacks (its object is being freed).
    static void Forget(Component& component);

  private:
    static void Register(Component& component);
    static void Unregister(Component& component);
    static void Disable(Component& component);
    static void DisableSubtree(GameObject& object);
    static void DestroyCallbacks(GameObject& object);
    static void DestroyCallbacks(Component& component);
};

}  // namespace engine
