/*
 * Drives components through their callbacks and keeps the main loop's lists in step with them.
 * Refresh compares one component with its object and its own enabled flag; RefreshHierarchy
 * recomputes an object's active flag, refreshes its components and then descends to the children.
 * Destruction runs in two passes, DisableSubtree and then DestroyCallbacks, before the memory
 * goes. Callbacks can re-enter this code, so state flags are written before the callback they
 * belong to, and children are walked through weak references.
 */
#include "engine/core/ComponentLifecycle.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
Runtime& RuntimeOf(const Component& component) {
    return component.GetGameObject().GetScene().GetRuntime();
}

// The children of an object as weak references: callbacks may reparent or create
// children while a subtree is walked.
std::vector<Ref<GameObject>> ChildrenOf(const GameObject& object) {
    const Transform& t = object.GetTransform();
    std::vector<Ref<GameObject>> children;
    children.reserve(t.ChildCount());
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        children.emplace_back(&t.GetChild(i).GetGameObject());
    }
    return children;
}
}  // namespace

// The start list takes the component only until it has started, so one that was disabled before
// its start is queued again when it is re-enabled.
void ComponentLifecycle::Register(Component& c) {
    Runtime& runtime = RuntimeOf(c);
    if (c._ticks & kTickUpdate) {
        runtime.UpdateList().Add(c);
    }
    if (c._ticks & kTickFixedUpdate) {
        runtime.FixedUpdateList().Add(c);
    }
    if (c._ticks & kTickLateUpdate) {
        runtime.LateUpdateList().Add(c);
    }
    if (!c._started) {
        runtime.StartList().Add(c);
    }
}

// Tries all four lists whatever the tick flags say, so Remove has to accept a component that is
// not in a list. The runtime is reached through the object and its scene, which must both still
// exist.
void ComponentLifecycle::Unregister(Component& c) {
    Runtime& runtime = RuntimeOf(c);
    runtime.UpdateList().Remove(c);
    runtime.FixedUpdateList().Remove(c);
    runtime.LateUpdateList().Remove(c);
    runtime.StartList().Remove(c);
}

void ComponentLifecycle::Refresh(Component& c) {
    if (c._destroyed) {
        return;
    }
    const GameObject& object = *c._gameObject;
    if (!object._activeInHierarchy) {
        if (c._live) {
            Disable(c);
        }
        return;
    }
    if (!c._awoken) {
        // Set before the call, so a Refresh triggered from inside Awake does not run Awake a
        // second time.
        c._awoken = true;
        c.Awake();
        if (c._destroyed || !object._activeInHierarchy) {
            return;  // Awake deactivated its object; the deactivation did the rest
        }
    }
    // Read after Awake, so a component that changes its enabled flag there gets the matching
    // outcome at once.
    const bool wanted = c._enabled;
    if (wanted && !c._live) {
        // Marked live and registered before OnEnable: if OnEnable switches the component off, the
        // nested Refresh sees it as live and takes it off the lists again.
        c._live = true;
        Register(c);
        c.OnEnable();
    } else if (!wanted && c._live) {
        Disable(c);
    }
}

void ComponentLifecycle::Disable(Component& c) {
    c._live = false;
    Unregister(c);
    c.OnDisable();
}

void ComponentLifecycle::RefreshHierarchy(GameObject& object) {
    const GameObject* parent = object.Parent();
    // A root has no parent to ask, so its scene's live state takes that place.
    const bool parentActive = parent ? parent->_activeInHierarchy : object._scene->IsLive();
    const bool active = object._activeSelf && parentActive && !object._beingDestroyed;
    // An unchanged result ends the walk, since nothing below depends on anything else that
    // changed. For example, deactivating a parent leaves a child with _activeSelf false at false,
    // and its subtree is not visited.
    if (active == object._activeInHierarchy) {
        return;
    }
    object._activeInHierarchy = active;
    // Index loop: callbacks may add components (they are refreshed when added).
    for (size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        if (!active) {
            // Done here rather than in Disable, because a component that is not live may still
            // have routines and Refresh would do nothing for it.
            c.StopAllRoutines();
        }
        Refresh(c);
    }
    for (const Ref<GameObject>& child : ChildrenOf(object)) {
        // An earlier callback may have freed this child or moved it to another parent; either way
        // it is no longer part of this walk.
        if (GameObject* o = child.Get(); o && o->Parent() == &object) {
            RefreshHierarchy(*o);
        }
    }
}

// Changes only the scene pointers; a caller that moves objects between scenes must run
// RefreshHierarchy afterwards to apply the new scene's live state.
void ComponentLifecycle::SetScene(GameObject& object, Scene& scene) {
    object._scene = &scene;
    const Transform& t = object.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        SetScene(t.GetChild(i).GetGameObject(), scene);
    }
}

void ComponentLifecycle::DisableSubtree(GameObject& object) {
    // Both flags are set before the first OnDisable. With _beingDestroyed set, RefreshHierarchy
    // computes inactive, so a callback that calls SetActive(true) cannot bring the object back to
    // life.
    object._beingDestroyed = true;
    object._activeInHierarchy = false;
    for (size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        c.StopAllRoutines();
        if (c._live) {
            Disable(c);
        }
    }
    for (const Ref<GameObject>& child : ChildrenOf(object)) {
        if (GameObject* o = child.Get(); o && o->Parent() == &object) {
            DisableSubtree(*o);
        }
    }
}

void ComponentLifecycle::DestroyCallbacks(Component& c) {
    if (c._destroyed) {
        return;
    }
    c.StopAllRoutines();
    if (c._live) {
        Disable(c);
    }
    // Set after OnDisable and before OnDestroy: GetComponent still finds the component during the
    // former but not the latter, and a nested call returns at the check above.
    c._destroyed = true;
    static_cast<Object&>(c).MarkDestroyPending();
    // A component whose object was never active had no Awake, so it gets no OnDestroy either.
    if (c._awoken) {
        c.OnDestroy();
    }
}

void ComponentLifecycle::DestroyCallbacks(GameObject& object) {
    static_cast<Object&>(object).MarkDestroyPending();
    for (size_t i = 0; i < object._components.size(); ++i) {
        DestroyCallbacks(*object._components[i]);
    }
    for (const Ref<GameObject>& child : ChildrenOf(object)) {
        if (GameObject* o = child.Get(); o && o->Parent() == &object) {
            DestroyCallbacks(*o);
        }
    }
}

void ComponentLifecycle::DestroyNow(GameObject& object) {
    Ref<GameObject> self(&object);
    // Every OnDisable of the subtree first, then every OnDestroy.
    DisableSubtree(object);
    DestroyCallbacks(object);
    // The callbacks may already have led to the object being freed, so it is reached again through
    // the weak reference.
    if (GameObject* o = self.Get()) {
        std::unique_ptr<GameObject> owned = o->_transform.DetachFromOwner();
        owned.reset();
    }
}

void ComponentLifecycle::DestroyNow(Component& component) {
    Ref<Component> self(&component);
    DestroyCallbacks(component);
    Component* c = self.Get();
    if (!c) {
        return;
    }
    auto& list = c->_gameObject->_components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            // Ownership leaves the list before the component is freed, so its destructor runs when
            // the list no longer holds an entry for it.
            std::unique_ptr<Component> owned = std::move(*it);
            list.erase(it);
            owned.reset();
            return;
        }
    }
}

void ComponentLifecycle::Forget(Component& c) {
    c.StopAllRoutines();
    if (c._live) {
        c._live = false;
        Unregister(c);
    }
}

}  // namespace engine
