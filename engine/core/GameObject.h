#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A thing in a scene: a name, a tag, a layer (0..31), an active flag, its
// Transform and its components. Objects are created by a Scene
// (`scene.CreateObject("Rider")`) or as children (`object.CreateChild("Board")`);
// the scene (or the parent) owns them. Hold other objects through Ref<GameObject>.
//
// Destroy(object) takes effect at the end of the frame: OnDisable and OnDestroy of
// every component in the subtree, then the memory goes and Refs read empty.
class GameObject final : public Object {
  public:
    // Use Scene::CreateObject or CreateChild.
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    // 0..31; anything else is logged and ignored.
    void SetLayer(int layer);
    // Sets the layer of this object and every descendant.
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    // Active itself, all its ancestors are active and its scene is live.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Enables or disables this subtree: OnEnable/OnDisable for each component whose
    // effective state changes; deactivation stops the components' routines.
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }
    GameObject* Parent() const;

    // Creates a child object (in this object's scene) at the local origin.
    GameObject& CreateChild(std::string name);
    // A child by name or by path "a/b/c" below this object, or nullptr.
    GameObject* Find(std::string_view path) const;

    // --- components
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AddComponent(std::move(component), Component::TickFlagsOf<T>());
        return raw;
    }
    // For components made elsewhere (the component registry). `ticks` says which
    // per-frame calls it takes (Component::TickFlagsOf<T>() when T is known).
    Component& AddComponent(std::unique_ptr<Component> component, uint8_t ticks = kTickAll);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) {
                out.push_back(t);
            }
        }
        return out;
    }
    // This object first, then its descendants depth first. Inactive objects are
    // skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (size_t i = 0; i < _transform.ChildCount(); ++i) {
            if (T* t = _transform.GetChild(i).GetGameObject().GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->Parent()) {
            if (T* t = o->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    size_t ComponentCount() const { return _components.size(); }
    Component& GetComponentAt(size_t index) const { return *_components[index]; }

    // Moves this object's root hierarchy to the persistent scene, which survives
    // scene loads.
    void DontDestroyOnLoad();

  private:
    friend class Transform;
    friend class Scene;
    friend class ComponentLifecycle;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) {
            return;
        }
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) {
                out.push_back(t);
            }
        }
        for (size_t i = 0; i < _transform.ChildCount(); ++i) {
            _transform.GetChild(i).GetGameObject().CollectInChildren<T>(out, includeInactive);
        }
    }

    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _beingDestroyed = false;  // its destruction callbacks have begun
    std::vector<std::unique_ptr<Component>> _components;
    Transform _transform;
};

// Marks an object (with its subtree) or a component for destruction at the end of
// the frame. Safe to call more than once and on null.
void Destroy(GameObject* object);
void Destroy(Component* component);
inline void Destroy(GameObject& object) {
    Destroy(&object);
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

}  // namespace engine
