#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneSystem.h"

namespace engine {

class Runtime;

// A set of root objects (each owning its children) plus the scene's systems.
// Scenes are made by the SceneManager: the active scene, the persistent scene
// (objects that survive loads) and scenes being loaded. A scene being loaded is not
// live: objects can be built in it, but their components get Awake/OnEnable only
// when the scene is activated.
class Scene {
  public:
    Scene(Runtime& runtime, std::string name);
    ~Scene();  // unloads: OnDisable/OnDestroy of every component
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    Runtime& GetRuntime() const { return _runtime; }
    bool IsLive() const { return _live; }

    // A new active root object at the origin.
    GameObject& CreateObject(std::string name);
    size_t RootCount() const { return _roots.size(); }
    GameObject& GetRoot(size_t index) const {
        SPLITSLOPE_CHECK_FATAL(index < _roots.size(), "a root index must be below RootCount()");
        return *_roots[index];
    }
    // A root by name, or a path "root/child/grandchild"; nullptr when absent.
    GameObject* Find(std::string_view path) const;
    // Depth-first over every object of the scene (also inactive ones). The callback
    // must not destroy objects immediately (Destroy() is deferred, so that is safe).
    void ForEachObject(const std::function<void(GameObject&)>& f) const;
    // Every T in the scene; only on active objects unless includeInactive.
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& root : _roots) {
            for (T* t : root->GetComponentsInChildren<T>(includeInactive)) {
                out.push_back(t);
            }
        }
        return out;
    }

    // ---- systems (see SceneSystem.h)
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        system->_scene = this;
        _systems.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : _systems) {
            if (auto* t = dynamic_cast<T*>(s.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    T& GetOrAddSystem() {
        if (T* t = GetSystem<T>()) {
            return *t;
        }
        return AddSystem<T>();
    }
    size_t SystemCount() const { return _systems.size(); }
    SceneSystem& GetSystemAt(size_t index) const { return *_systems[index]; }

  private:
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    friend class ComponentLifecycle;

    // Makes the scene live: Awake/OnEnable for everything built in it.
    void Activate();
    // OnSceneUnload, then destroys every object (with callbacks), then the systems.
    void Unload();
    void AddRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> RemoveRoot(GameObject& object);

    Runtime& _runtime;
    std::string _name;
    bool _live = false;
    bool _unloaded = false;
    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<std::unique_ptr<SceneSystem>> _systems;
};

}  // namespace engine
