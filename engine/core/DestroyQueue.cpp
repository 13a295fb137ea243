/*
 * Collects weak references to doomed objects and components and destroys them in Flush. The
 * pending mark set by Add keeps a target from being queued twice.
 */
#include "engine/core/DestroyQueue.h"

#include "engine/core/ComponentLifecycle.h"
#include "engine/core/GameObject.h"

namespace engine {

void DestroyQueue::Add(GameObject& object) {
    if (object.IsDestroyPending()) {
        return;
    }
    static_cast<Object&>(object).MarkDestroyPending();
    _pending.emplace_back(&object);
}

void DestroyQueue::Add(Component& component) {
    if (component.IsDestroyPending()) {
        return;
    }
    static_cast<Object&>(component).MarkDestroyPending();
    _pending.emplace_back(&component);
}

void DestroyQueue::Flush() {
    while (!_pending.empty()) {
        // Handlers may call Add during the loop below; the swap sends those entries to the other
        // vector, so the iteration stays valid and the next round picks them up.
        _flushing.swap(_pending);
        for (Ref<Object>& ref : _flushing) {
            Object* target = ref.Get();
            if (!target) {
                continue;  // went with its parent or its scene
            }
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                ComponentLifecycle::DestroyNow(*object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                ComponentLifecycle::DestroyNow(*component);
            }
        }
        _flushing.clear();
    }
}

}  // namespace engine
