/*
 * Keeps the scene builders by name, the two live scenes and a queue of pending loads.
 * LoadSceneAsync queues a Load and starts Build, which fills a scene that is not live and marks it
 * built. ActivateLoadedScenes later takes finished loads from the front of the queue and passes
 * their scenes to Switch. LoadScene builds and switches within one call, without the queue. Each
 * Load is shared by the queue and its routine, and its operation reports progress and failure to
 * the caller.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

void SceneLoadProgress::Set(float fraction) {
    // Clamped before scaling: 0.5 shows as 0.45, and 1.7 as 0.9, so a builder cannot report the
    // load as complete.
    _op.SetProgress(std::clamp(fraction, 0.0f, 1.0f) * 0.9f);
}

void SceneLoadProgress::Fail(std::string reason) {
    _op.Fail(std::move(reason));
}

// One pending load, with just one of the two builders set. The operation must stay declared before
// progress, whose initializer reads it.
struct SceneManager::Load {
    std::string name;
    AsyncOperation op;
    std::unique_ptr<Scene> scene;
    SceneBuilder builder;
    SteppedSceneBuilder steppedBuilder;
    SceneLoadProgress progress{op};
    bool built = false;
};

SceneManager::SceneManager(Runtime& runtime)
    : _runtime(runtime),
      _persistent(std::make_unique<Scene>(runtime, kPersistentSceneName)),
      _active(std::make_unique<Scene>(runtime, "")) {
    _persistent->Activate();
    _active->Activate();
}

SceneManager::~SceneManager() {
    UnloadAll();
}

void SceneManager::UnloadAll() {
    // The build routines hold their own pointers to the loads, so they are stopped before the list
    // is cleared.
    _runtime.Routines().StopAll(this);
    _loads.clear();
    // Unloaded in place: their components' callbacks may still reach both scenes.
    _active->Unload();
    _persistent->Unload();
}

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    // A name lives in one map only, so registering it again replaces a builder of either kind.
    _steppedBuilders.erase(name);
    _builders[name] = std::move(builder);
}

void SceneManager::RegisterSteppedScene(const std::string& name, SteppedSceneBuilder builder) {
    _builders.erase(name);
    _steppedBuilders[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) const {
    return _builders.contains(name) || _steppedBuilders.contains(name);
}

const std::string& SceneManager::ActiveSceneName() const {
    return _active->Name();
}

AsyncOperation SceneManager::LoadSceneAsync(const std::string& name, bool allowActivation) {
    if (!HasScene(name)) {
        const std::string error = "Scene '" + name + "' is not registered";
        Log::Error(error + "; nothing loaded.");
        return AsyncOperation::MakeFailed(error);
    }
    auto load = std::make_shared<Load>();
    load->name = name;
    load->op.SetAllowSceneActivation(allowActivation);
    load->scene = std::make_unique<Scene>(_runtime, name);
    // The builder is copied into the load, so registering the name again does not affect a load
    // already requested.
    if (auto it = _builders.find(name); it != _builders.end()) {
        load->builder = it->second;
    } else {
        load->steppedBuilder = _steppedBuilders.find(name)->second;
    }
    _loads.push_back(load);
    _runtime.Routines().Start(Build(load), this);
    return load->op;
}

// Taking the pointer by value keeps the scene and progress object alive in the coroutine frame
// across waits.
Routine SceneManager::Build(std::shared_ptr<Load> load) {
    // The load begins in the frame after the request, like any background job.
    co_await NextFrame();
    if (load->steppedBuilder) {
        co_await load->steppedBuilder(*load->scene, load->progress);
        if (load->op.IsDone()) {
            co_return;  // the builder failed it
        }
    } else {
        try {
            load->builder(*load->scene);
        } catch (const std::exception& e) {
            Log::Error("Scene '" + load->name + "' could not be built: " + e.what());
            load->op.Fail(e.what());
            co_return;
        }
    }
    load->op.SetProgress(0.9f);
    load->built = true;
}

bool SceneManager::LoadScene(const std::string& name) {
    auto it = _builders.find(name);
    if (it == _builders.end()) {
        Log::Error(_steppedBuilders.contains(name)
                       ? "Scene '" + name + "' loads only asynchronously."
                       : "Scene '" + name + "' is not registered; nothing loaded.");
        return false;
    }
    auto scene = std::make_unique<Scene>(_runtime, name);
    // A copy, so the running function survives if the builder registers its own name again.
    const SceneBuilder builder = it->second;
    try {
        builder(*scene);
    } catch (const std::exception& e) {
        Log::Error("Scene '" + name + "' could not be built: " + e.what());
        return false;
    }
    Switch(std::move(scene));
    return true;
}

void SceneManager::ActivateLoadedScenes() {
    while (!_loads.empty()) {
        std::shared_ptr<Load> load = _loads.front();
        if (load->op.IsDone()) {  // failed while building
            _loads.erase(_loads.begin());
            continue;
        }
        // A load held back by its activation flag also holds back later ones, even if they are
        // built.
        if (!load->built || !load->op.AllowSceneActivation()) {
            return;  // loads finish in the order they began
        }
        // Off the queue before the switch, because callbacks run by it may request new loads.
        _loads.erase(_loads.begin());
        Switch(std::move(load->scene));
        load->op.Complete();
    }
}

void SceneManager::Switch(std::unique_ptr<Scene> scene) {
    // The new scene is already the active one while the old scene's destroy callbacks run, but it
    // is not live yet. The old scene is freed before the new one's Awake and OnEnable.
    std::unique_ptr<Scene> old = std::exchange(_active, std::move(scene));
    old->Unload();
    old.reset();
    _active->Activate();
}

}  // namespace engine
