#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Check.h"
#include "engine/core/Collision.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Runtime;
class Clock;

// Which per-frame calls a component takes. AddComponent<T> works this out from the
// overrides T declares, so components without Update/FixedUpdate/LateUpdate are
// never visited by the loop.
enum TickFlags : uint8_t {
    kTickNone = 0,
    kTickUpdate = 1,
    kTickFixedUpdate = 2,
    kTickLateUpdate = 4,
    kTickAll = 7,
};

// Behaviour attached to a GameObject. Derive, override the calls you need, and add
// it with `object.AddComponent<MyComponent>(args...)`.
//
// Lifecycle, called by the main loop on the component's object:
//   Awake        once, when added to an active object (else at its first activation;
//                for objects of a scene being loaded, when the scene is activated)
//   OnEnable     each time it becomes enabled and its object active in the hierarchy
//   Start        once, before its first FixedUpdate/Update (the frame after it was
//                added, or the same frame when added before the frame's Start pass)
//   FixedUpdate  each fixed step (fixed dt); then the scene systems step (physics)
//   Update       each frame (scaled dt)
//   LateUpdate   each frame after Update and the frame's routines
//   OnDisable    when disabled, its object deactivated, or before OnDestroy
//   OnDestroy    once, when destroyed (end of frame after Destroy, or scene unload)
// Physics calls (from engine/physics, after each fixed step): OnTriggerEnter,
// OnTriggerExit, OnCollisionEnter.
//
// Routines started with StartRoutine belong to the component: they stop when it
// is destroyed or its object is deactivated (disabling the component alone does not
// stop them).
class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    // Its object; a component is only used once it was added to one (checked).
    GameObject& GetGameObject() const {
        SPLITSLOPE_CHECK_FATAL(_gameObject != nullptr,
                               "a component was used before it was added to an object");
        return *_gameObject;
    }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    Runtime& GetRuntime() const;
    Clock& GetClock() const;
    const std::string& Name() const;
    bool CompareTag(std::string_view tag) const;
    template <class T>
    T* GetComponent() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool Started() const { return _started; }
    uint8_t Ticks() const { return _ticks; }

    // --- routines owned by this component (see Routine.h)
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // --- lifecycle (called by the loop; all default to nothing)
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float /*dt*/) {}
    virtual void FixedUpdate(float /*fixedDt*/) {}
    virtual void LateUpdate(float /*dt*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

    // The tick flags implied by T's overrides.
    template <class T>
    static constexpr uint8_t TickFlagsOf() {
        uint8_t flags = kTickNone;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)(float)>) {
            flags |= kTickUpdate;
        }
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)(float)>) {
            flags |= kTickFixedUpdate;
        }
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)(float)>) {
            flags |= kTickLateUpdate;
        }
        return flags;
    }

  private:
    friend class GameObject;
    friend class ComponentLifecycle;
    friend class TickList;
    friend class Runtime;

    GameObject* _gameObject = nullptr;
    uint8_t _ticks = kTickAll;
    bool _enabled = true;
    bool _awoken = false;
    bool _live = false;  // OnEnable delivered and registered with the loop
    bool _started = false;
    bool _destroyed = false;  // OnDestroy delivered
    bool _hasRoutines = false;
    // Positions in the loop's tick lists (-1 when not listed).
    int32_t _tickSlots[4] = {-1, -1, -1, -1};
};

}  // namespace engine

// GetComponent<T> and friends need the full GameObject; it defines them.
#include "engine/core/GameObject.h"
