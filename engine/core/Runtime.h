#pragma once

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/DestroyQueue.h"
#include "engine/core/Event.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/TickList.h"

namespace engine {

class SceneManager;

// The main loop. Tick(frameDt) runs exactly one frame, in this order:
//   1. OnPollEvents        drain queued platform events (input, controller service)
//   2. fixed steps         as many as the clock's accumulator gives (0.02 s each); per step:
//                          Start of components not started yet, FixedUpdate of components,
//                          FixedStep of scene systems (physics), AfterFixedStep of scene
//                          systems (trigger/contact callbacks), routines waiting for NextFixedStep
//   3. Start               components enabled since the last Start pass
//   4. Update
//   5. routines            waiting for the next frame, game/real time, a condition or a load
//   6. LateUpdate
//   7. end of frame        routines waiting for EndOfFrame, then OnEndOfFrame
//   8. render              PreRender of scene systems, then OnRender
//   9. destruction         everything Destroy() marked this frame
//  10. scene activation    a loaded scene replaces the active one (SceneManager)
// A component gets no FixedUpdate/Update/LateUpdate before its Start. Lists may
// change while they are walked: components added during a pass are first called
// by the next pass; removed ones are not called again.
// Headless runs call Tick(1/60) as fast as they like; a windowed run passes the
// measured frame time. Game logic reads time only from GetClock().
class Runtime {
  public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    void Tick(float frameDt);

    Clock& GetClock() { return _clock; }
    const Clock& GetClock() const { return _clock; }
    RoutineScheduler& Routines() { return _routines; }
    SceneManager& Scenes() { return *_scenes; }
    DestroyQueue& Destruction() { return _destroyQueue; }

    // Whether this runtime's frames are drawn (true unless the host says otherwise: a
    // headless run draws nothing). Components whose work only shows on screen (merging a
    // rider's body mesh, shadow casts, trails, particle meshes) skip it when false; what
    // the game logic reads must never depend on it.
    bool DrawsFrames() const { return _drawsFrames; }
    void SetDrawsFrames(bool draws) { _drawsFrames = draws; }

    // Hooks the platform, controller service, renderer and game register on.
    Event<> OnPollEvents;
    Event<> OnEndOfFrame;
    Event<> OnRender;

    // The runtime that was created last and still lives (for static access points).
    static Runtime* Current();

    // Engine-internal: the lists the loop walks.
    TickList& UpdateList() { return _update; }
    TickList& FixedUpdateList() { return _fixedUpdate; }
    TickList& LateUpdateList() { return _lateUpdate; }
    TickList& StartList() { return _start; }

  private:
    void RunStarts();
    void RunFixedStep();

    Clock _clock;
    RoutineScheduler _routines{_clock};
    DestroyQueue _destroyQueue;
    TickList _update{TickList::kUpdate};
    TickList _fixedUpdate{TickList::kFixedUpdate};
    TickList _lateUpdate{TickList::kLateUpdate};
    TickList _start{TickList::kStart};
    // Last member: scenes go first, while the lists and the scheduler still exist.
    std::unique_ptr<SceneManager> _scenes;
    Runtime* _previous = nullptr;
    bool _drawsFrames = true;
};

}  // namespace engine
