#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// A component still there: not destroyed, and neither it nor its object on the way
// out this frame. Destroyed feed entries and lap texts count as absent.
template <class T>
bool Present(const engine::Ref<T>& ref) {
    const T* target = ref.Get();
    return target != nullptr && !target->IsDestroyPending() && !target->GetGameObject().IsDestroyPending();
}

// A part of a layout shown or hidden, faded; nothing when the layout lacks it.
inline void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) {
        o->SetActive(active);
    }
}
template <class Group>
void SetAlpha(const engine::Ref<Group>& group, float alpha) {
    if (Group* g = group.Get()) {
        g->SetAlpha(alpha);
    }
}

// The component T on the object at `path` under root (null when either is missing).
template <class T>
engine::Ref<T> FindPart(engine::GameObject& root, std::string_view path) {
    engine::GameObject* object = root.Find(path);
    return object != nullptr ? engine::Ref<T>(object->GetComponent<T>()) : engine::Ref<T>();
}

}  // namespace game
