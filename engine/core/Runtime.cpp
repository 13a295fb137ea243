/*
 * Runs a frame as a fixed chain of passes: the clock says how many fixed steps are due, then
 * components, routines and scene systems get their turns. Start is drained before the fixed and
 * per-frame updates, and the _started flag keeps a component out of them until then. Destruction
 * and scene switches come last, after the walks over components and systems have ended.
 */
#include "engine/core/Runtime.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {
Runtime* g_current = nullptr;

template <class F>
void ForEachSystem(SceneManager& scenes, F&& f) {
    scenes.ForEachLiveScene([&f](Scene& scene) {
        // Index loop: a step may add systems (they run from the next step on).
        const size_t count = scene.SystemCount();
        for (size_t i = 0; i < count && i < scene.SystemCount(); ++i) {
            f(scene.GetSystemAt(i));
        }
    });
}
}  // namespace

Runtime::Runtime() : _scenes(std::make_unique<SceneManager>(*this)), _previous(g_current) {
    g_current = this;
}

Runtime::~Runtime() {
    // Scenes first: their components' OnDisable/OnDestroy still see a whole runtime.
    _scenes->UnloadAll();
    // The manager's destructor calls UnloadAll again, which is harmless because each scene unloads
    // only once.
    _scenes.reset();
    _destroyQueue.Flush();
    if (g_current == this) {
        g_current = _previous;
    }
}

Runtime* Runtime::Current() {
    return g_current;
}

void Runtime::RunStarts() {
    _start.ForEach([this](Component& c) {
        // Taken off before the call; the flag stops a second Start if the component is listed
        // again.
        _start.Remove(c);
        if (!c._started) {
            c._started = true;
            c.Start();
        }
    });
}

void Runtime::RunFixedStep() {
    _clock.BeginFixedStep();
    const float dt = _clock.FixedDeltaTime();
    _fixedUpdate.ForEach([dt](Component& c) {
        if (c._started) {
            c.FixedUpdate(dt);
        }
    });
    // Two separate walks, so the systems of both scenes have stepped before the first
    // AfterFixedStep callback runs.
    ForEachSystem(*_scenes, [dt](SceneSystem& s) { s.FixedStep(dt); });
    ForEachSystem(*_scenes, [](SceneSystem& s) { s.AfterFixedStep(); });
    _routines.RunFixedStep();
    _clock.EndFixedStep();
}

void Runtime::Tick(float frameDt) {
    const int fixedSteps = _clock.BeginFrame(frameDt);
    OnPollEvents.Raise();
    // May run zero times; with two steps due, a component enabled during the first is started
    // before the second.
    for (int i = 0; i < fixedSteps; ++i) {
        RunStarts();
        RunFixedStep();
    }
    RunStarts();
    const float dt = _clock.DeltaTime();
    _update.ForEach([dt](Component& c) {
        if (c._started) {
            c.Update(dt);
        }
    });
    _routines.RunFrame();
    _lateUpdate.ForEach([dt](Component& c) {
        if (c._started) {
            c.LateUpdate(dt);
        }
    });
    _routines.RunEndOfFrame();
    OnEndOfFrame.Raise();
    ForEachSystem(*_scenes, [](SceneSystem& s) { s.PreRender(); });
    OnRender.Raise();
    _destroyQueue.Flush();
    _scenes->ActivateLoadedScenes();
}

}  // namespace engine
