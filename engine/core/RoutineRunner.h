#pragma once

#include <cstddef>

#include "engine/core/RoutineScheduler.h"

namespace engine {

// Owns routines for something that is not a component (the game manager, a game
// mode): they stop when the runner is destroyed or StopAll() is called. The
// scheduler must outlive the runner.
//
//   RoutineRunner _routines{runtime.Routines()};
//   _routines.Start(Countdown(3.0f));
class RoutineRunner {
  public:
    explicit RoutineRunner(RoutineScheduler& scheduler) : _scheduler(&scheduler) {}
    ~RoutineRunner() { StopAll(); }
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    RoutineHandle Start(Routine routine) { return _scheduler->Start(std::move(routine), this); }
    void Stop(RoutineHandle& handle) {
        _scheduler->Stop(handle);
        handle = {};
    }
    void StopAll() { _scheduler->StopAll(this); }
    bool IsRunning(RoutineHandle handle) const { return _scheduler->IsRunning(handle); }
    size_t RunningCount() const { return _scheduler->RunningCount(this); }
    RoutineScheduler& Scheduler() const { return *_scheduler; }

  private:
    RoutineScheduler* _scheduler;
};

}  // namespace engine
