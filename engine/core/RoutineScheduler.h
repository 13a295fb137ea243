#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Clock;

// Runs the routines of one Runtime. Each started routine gets a slot; the waits
// are kept in plain lists of (slot, generation) entries, so resuming a routine costs
// a list walk and the coroutine resume itself (no allocation per wait). A stopped
// routine's frame is destroyed at once (or right after it suspends, when it stopped
// itself) and its stale wait entries are skipped.
//
// Owners are opaque keys: a component, a RoutineRunner, the scene manager.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Clock& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes the routine and runs it up to its first wait. An empty routine is ignored.
    RoutineHandle Start(Routine routine, const void* owner);
    void Stop(RoutineHandle handle);
    void StopAll(const void* owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const { return _slots.size() - _free.size(); }
    size_t RunningCount(const void* owner) const;
    const Clock& GetClock() const { return _clock; }

    // ---- main loop passes
    // Routines waiting for the next fixed step.
    void RunFixedStep();
    // Routines waiting for the next frame, game or real time, or a condition; only
    // waits begun before this frame's pass.
    void RunFrame();
    void RunEndOfFrame();

    // ---- used by the awaitables
    void WaitNextFrame(uint32_t slot);
    void WaitNextFixedStep(uint32_t slot);
    void WaitEndOfFrame(uint32_t slot);
    void WaitGameTime(uint32_t slot, double seconds);
    void WaitRealTime(uint32_t slot, double seconds);
    void WaitCondition(uint32_t slot, bool (*check)(void*), void* state);
    // False when the child already ended (the parent goes on without waiting).
    bool WaitChild(uint32_t parentSlot, Routine child);
    bool WaitRoutine(uint32_t slot, RoutineHandle target);

  private:
    struct Slot {
        Routine::Handle handle;
        const void* owner = nullptr;
        uint32_t generation = 1;
        bool running = false;
        bool stopRequested = false;
        RoutineHandle child;
        std::vector<RoutineHandle> waiters;
    };
    struct Wait {
        uint32_t slot;
        uint32_t generation;
        uint64_t frame;  // frame the wait began in
        double wake;     // timers: the time to reach
        bool (*check)(void*);
        void* state;
    };

    Wait MakeWait(uint32_t slot) const;
    bool IsCurrent(const Wait& w) const;
    void Resume(uint32_t slot);
    void Finish(uint32_t slot);
    template <class Ready>
    void RunList(std::vector<Wait>& list, Ready ready);

    const Clock& _clock;
    std::vector<Slot> _slots;
    std::vector<uint32_t> _free;
    std::vector<Wait> _nextFrame;
    std::vector<Wait> _nextFixed;
    std::vector<Wait> _endOfFrame;
    std::vector<Wait> _gameTimers;
    std::vector<Wait> _realTimers;
    std::vector<Wait> _conditions;
    std::vector<Wait> _scratch;
    bool _shuttingDown = false;
};

}  // namespace engine
