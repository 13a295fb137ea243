#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Routine.h"

namespace engine {

class Runtime;
class Scene;

// Reports how far a stepped scene builder got (0..1).
class SceneLoadProgress {
  public:
    explicit SceneLoadProgress(AsyncOperation op) : _op(std::move(op)) {}
    // Builders report 0..1; the operation shows it as 0..0.9 (the rest is activation).
    void Set(float fraction);
    // The scene cannot be built (bad track data): the load fails, nothing switches.
    // The builder should log the reason and end.
    void Fail(std::string reason);

  private:
    AsyncOperation _op;
};

// Builds a scene in one go.
using SceneBuilder = std::function<void(Scene&)>;
// Builds a scene in steps: a routine that fills the scene, reports progress and
// waits a frame (co_await NextFrame()) between steps so the loading screen moves.
// It must take what it needs by value (the Scene& stays valid until it ends).
using SteppedSceneBuilder = std::function<Routine(Scene&, SceneLoadProgress&)>;

// Knows the scenes by name and loads them. There is always an active scene (at
// first an empty one named "") and the persistent scene "DontDestroyOnLoad" whose
// objects survive loads.
//
// LoadSceneAsync(name) builds the new scene off to the side (its objects are not
// live yet); when it is built and activation is allowed, the switch happens at the
// end of that frame: the old active scene is unloaded (OnDestroy for its objects),
// the new one becomes active (Awake/OnEnable for its objects), and only then the
// operation reaches progress 1 and is done. Loads finish in the order they began.
class SceneManager {
  public:
    static constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";

    explicit SceneManager(Runtime& runtime);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void RegisterScene(const std::string& name, SceneBuilder builder);
    void RegisterSteppedScene(const std::string& name, SteppedSceneBuilder builder);
    bool HasScene(const std::string& name) const;

    // An unknown name logs an error and answers a failed operation.
    AsyncOperation LoadSceneAsync(const std::string& name, bool allowActivation = true);
    // Builds and activates at once (boot and tests). Not from inside a component of
    // the active scene: it unloads that scene right away. Answers false for an
    // unknown name or a stepped builder (those load with LoadSceneAsync only).
    bool LoadScene(const std::string& name);

    Scene& ActiveScene() const { return *_active; }
    const std::string& ActiveSceneName() const;
    Scene& PersistentScene() const { return *_persistent; }
    bool IsLoading() const { return !_loads.empty(); }
    // The live scenes (persistent first, then the active one).
    template <class F>
    void ForEachLiveScene(F&& f) const {
        f(*_persistent);
        f(*_active);
    }

    // Main loop: switches to loaded scenes at the end of the frame.
    void ActivateLoadedScenes();
    // Shutdown: drops pending loads, then unloads the active and the persistent
    // scene (OnDisable/OnDestroy of everything) while both are still reachable.
    void UnloadAll();

  private:
    struct Load;
    Routine Build(std::shared_ptr<Load> load);
    void Switch(std::unique_ptr<Scene> scene);

    Runtime& _runtime;
    std::map<std::string, SceneBuilder, std::less<>> _builders;
    std::map<std::string, SteppedSceneBuilder, std::less<>> _steppedBuilders;
    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _active;
    std::vector<std::shared_ptr<Load>> _loads;
};

}  // namespace engine
