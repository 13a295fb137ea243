/*
 * Implements the scene object: it owns its components, sits in the tree through its Transform, and
 * leaves callbacks to ComponentLifecycle. Methods that change activity, parent or scene first
 * store the new state and then call RefreshHierarchy, which reads it. Destroy only queues its
 * target with the runtime.
 */
#include "engine/core/GameObject.h"

#include "engine/core/ComponentLifecycle.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {
// Stands in for a missing component so AddComponent(nullptr) cannot crash.
class EmptyComponent final : public Component {};
}  // namespace

GameObject::GameObject(Scene& scene, std::string name)
    : _scene(&scene), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() {
    // Covers objects freed without DestroyNow, such as children going with their parent: the
    // loop's lists must not keep pointers to freed components.
    for (auto& component : _components) {
        ComponentLifecycle::Forget(*component);
    }
}

void GameObject::SetLayer(int layer) {
    if (!Layers::IsValid(layer)) {
        Log::Error("Layer " + std::to_string(layer) + " of object '" + _name + "' is outside 0..31; kept " +
                   std::to_string(_layer) + ".");
        return;
    }
    _layer = layer;
}

void GameObject::SetLayerRecursively(int layer) {
    if (!Layers::IsValid(layer)) {
        SetLayer(layer);  // logs
        return;
    }
    _layer = layer;
    for (size_t i = 0; i < _transform.ChildCount(); ++i) {
        _transform.GetChild(i).GetGameObject().SetLayerRecursively(layer);
    }
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    // Under an inactive parent only _activeSelf changes; the refresh finds the effective state
    // still false and stops, so no callback runs.
    ComponentLifecycle::RefreshHierarchy(*this);
}

GameObject* GameObject::Parent() const {
    Transform* parent = _transform.Parent();
    return parent ? &parent->GetGameObject() : nullptr;
}

GameObject& GameObject::CreateChild(std::string name) {
    auto child = std::make_unique<GameObject>(*_scene, std::move(name));
    GameObject& ref = *child;
    // The reference is taken beforehand because the move empties the pointer. Attaching comes
    // before the refresh, which needs the parent to work out the active state.
    ref._transform.AttachTo(&_transform, std::move(child));
    ComponentLifecycle::RefreshHierarchy(ref);
    return ref;
}

GameObject* GameObject::Find(std::string_view path) const {
    Transform* t = _transform.Find(path);
    return t ? &t->GetGameObject() : nullptr;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, uint8_t ticks) {
    if (!component) {
        Log::Error("A missing component was added to object '" + _name + "'; an empty one stands in.");
        component = std::make_unique<EmptyComponent>();
        ticks = kTickNone;
    }
    Component& ref = *component;
    ref._gameObject = this;
    ref._ticks = ticks;
    // The back pointer, ticks and ownership are in place before Refresh, because Awake and
    // OnEnable may run inside it and look up this or other components.
    _components.push_back(std::move(component));
    ComponentLifecycle::Refresh(ref);
    return ref;
}

void GameObject::DontDestroyOnLoad() {
    // Works on the root, so calling this on a child moves the whole hierarchy, siblings included.
    GameObject& root = _transform.Root().GetGameObject();
    Scene& persistent = _scene->GetRuntime().Scenes().PersistentScene();
    if (root._scene == &persistent) {
        return;
    }
    std::unique_ptr<GameObject> owned = root._scene->RemoveRoot(root);
    if (!owned) {
        return;
    }
    persistent.AddRoot(std::move(owned));
    // The scene pointers change before the refresh, which asks the root's scene whether it is
    // live.
    ComponentLifecycle::SetScene(root, persistent);
    ComponentLifecycle::RefreshHierarchy(root);
}

void Destroy(GameObject* object) {
    if (object) {
        object->GetScene().GetRuntime().Destruction().Add(*object);
    }
}

void Destroy(Component* component) {
    if (component) {
        component->GetRuntime().Destruction().Add(*component);
    }
}

}  // namespace engine
