#pragma once

#include <coroutine>
#include <cstdint>
#include <limits>
#include <utility>

namespace engine {

class RoutineScheduler;

// Identifies a started routine; stays valid (and comparable) after the routine
// ended, when RoutineScheduler::IsRunning answers false.
struct RoutineHandle {
    uint32_t slot = std::numeric_limits<uint32_t>::max();
    uint32_t generation = 0;
    bool operator==(const RoutineHandle&) const = default;
};

// A timed behaviour written as a C++20 coroutine:
//
//   Routine Countdown::Run(float seconds) {       // member coroutine, arguments by value
//       co_await WaitForSeconds(seconds);         // game time; stands still while paused
//       co_await WaitForSecondsRealtime(0.5f);    // real time
//       co_await WaitUntil([this] { return _ready; });
//       co_await Flash(3);                        // another routine; waits until it ends
//   }
//   _handle = StartRoutine(Run(3.0f));
//
// A Routine does nothing until started (Component::StartRoutine, RoutineRunner); it
// then runs at once up to its first co_await. Its owner stops it (the frame is freed)
// when the owner is destroyed, deactivated or asked to stop.
// Pitfall: the frame keeps what it captured. Coroutine lambdas must not capture by
// reference; prefer member coroutines taking arguments by value, and never let the
// routine outlive what its pointers point to (the owner's lifetime covers `this`).
class Routine {
  public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        uint32_t slot = 0;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // Logs the exception; the routine ends.
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        std::swap(_handle, other._handle);
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) {
            _handle.destroy();
        }
    }
    bool Valid() const { return static_cast<bool>(_handle); }

    // co_await Child(): starts the child under the same owner and waits for its end.
    // Stopping the parent stops the child.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

  private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle Release() { return std::exchange(_handle, {}); }
    Handle _handle;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.Valid(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this)};
}

// ---- awaitables (only inside a Routine)

// Resumes in the next frame's routine pass (after Update).
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes after the next fixed step (after the physics step and its callbacks).
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after LateUpdate and before rendering.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits `seconds` of game time (scaled; stands still while the time scale is 0).
// Resumes in the routine pass of the first frame at which the time has passed, never
// in the frame it started waiting.
struct WaitForSeconds {
    explicit WaitForSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits `seconds` of real (unscaled) time, which runs on while paused.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

namespace detail {
void WaitCondition(Routine::Handle h, bool (*check)(void*), void* state);
}

// Checks the predicate once per frame (in the routine pass, from the next frame on)
// and resumes when it answers true. No allocation: the predicate lives in the frame.
template <class Pred>
struct WaitUntil {
    explicit WaitUntil(Pred p) : pred(std::move(p)) {}
    Pred pred;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        detail::WaitCondition(
            h, [](void* self) { return static_cast<WaitUntil*>(self)->pred(); }, this);
    }
    void await_resume() const noexcept {}
};

// Resumes when the predicate answers false (checked as WaitUntil does).
template <class Pred>
struct WaitWhile {
    explicit WaitWhile(Pred p) : pred(std::move(p)) {}
    Pred pred;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        detail::WaitCondition(
            h, [](void* self) { return !static_cast<WaitWhile*>(self)->pred(); }, this);
    }
    void await_resume() const noexcept {}
};

// co_await a started routine's handle: resumes when it ended (or was stopped);
// does not wait when it already ended.
struct WaitForRoutine {
    explicit WaitForRoutine(RoutineHandle h) : target(h) {}
    RoutineHandle target;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
