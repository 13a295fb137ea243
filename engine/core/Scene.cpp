/*
 * Holds the root objects and systems of one scene and takes them through one life: built,
 * activated once, unloaded once. Activate refreshes the roots built so far, and CreateObject
 * refreshes each root it adds. Unload is final: it tells the systems, removes the roots from the
 * back, then drops the systems, and its flag blocks any later Activate.
 */
#include "engine/core/Scene.h"

#include "engine/core/ComponentLifecycle.h"

namespace engine {

Scene::Scene(Runtime& runtime, std::string name) : _runtime(runtime), _name(std::move(name)) {}

Scene::~Scene() {
    Unload();
}

GameObject& Scene::CreateObject(std::string name) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    AddRoot(std::move(object));
    ComponentLifecycle::RefreshHierarchy(ref);
    return ref;
}

GameObject* Scene::Find(std::string_view path) const {
    if (path.empty()) {
        return nullptr;
    }
    // For "car/wheel" the slash is at 3, so the root name is "car" and "wheel" is searched below
    // it; without a slash the whole path is the name.
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->Name() != name) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return root.get();
        }
        // A miss goes on to the next root, since several roots may share a name.
        if (GameObject* found = root->Find(path.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

namespace {
void Visit(GameObject& object, const std::function<void(GameObject&)>& f) {
    f(object);
    const Transform& t = object.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        Visit(t.GetChild(i).GetGameObject(), f);
    }
}
}  // namespace

void Scene::ForEachObject(const std::function<void(GameObject&)>& f) const {
    // The size is read again each turn, so roots the callback adds are visited too.
    for (size_t i = 0; i < _roots.size(); ++i) {
        Visit(*_roots[i], f);
    }
}

void Scene::Activate() {
    if (_live || _unloaded) {
        return;
    }
    _live = true;
    // Index loop: Awake/OnEnable may create more roots (they come live as made).
    for (size_t i = 0; i < _roots.size(); ++i) {
        ComponentLifecycle::RefreshHierarchy(*_roots[i]);
    }
}

void Scene::Unload() {
    if (_unloaded) {
        return;
    }
    _unloaded = true;
    for (size_t i = 0; i < _systems.size(); ++i) {
        _systems[i]->OnSceneUnload();
    }
    // Objects made by the callbacks below never come live, so this ends.
    const bool wasLive = _live;
    _live = false;
    while (!_roots.empty()) {
        GameObject& last = *_roots.back();
        if (wasLive) {
            // The loop relies on DestroyNow taking the root out of _roots, as nothing is popped
            // here.
            ComponentLifecycle::DestroyNow(last);
        } else {
            _roots.pop_back();
        }
    }
    // Last added goes first, so a system's destructor can still reach the systems added before it.
    while (!_systems.empty()) {
        _systems.pop_back();
    }
}

void Scene::AddRoot(std::unique_ptr<GameObject> object) {
    object->GetTransform()._parent = nullptr;
    _roots.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::RemoveRoot(GameObject& object) {
    for (auto it = _roots.begin(); it != _roots.end(); ++it) {
        if (it->get() == &object) {
            // Ownership moves out before the erase, which would otherwise destroy the object.
            std::unique_ptr<GameObject> owned = std::move(*it);
            _roots.erase(it);
            return owned;
        }
    }
    return nullptr;
}

}  // namespace engine
