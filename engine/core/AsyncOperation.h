#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {

// The progress of a background job such as a scene load; a cheap shared handle.
//   Progress()  0..1; a scene load reaches 1 only once the scene is activated
//   IsDone()    finished, successfully or not (Failed())
// A routine can wait for it: `co_await op;` resumes in the first frame pass after it
// is done, and does not wait at all when it is done already (an unknown scene fails
// at once).
class AsyncOperation {
  public:
    // An operation that finished at once.
    static AsyncOperation Completed();
    static AsyncOperation MakeFailed(std::string error);
    AsyncOperation();

    float Progress() const { return _state->progress; }
    bool IsDone() const { return _state->done; }
    bool Failed() const { return _state->failed; }
    const std::string& Error() const { return _state->error; }
    // Scene loads: when false the loaded scene waits (progress 0.9) until allowed.
    bool AllowSceneActivation() const { return _state->allowActivation; }
    void SetAllowSceneActivation(bool allow) { _state->allowActivation = allow; }
    // Raised once when the operation is done (also when it failed).
    Event<>& OnCompleted() const { return _state->completed; }

    // For whoever performs the work.
    void SetProgress(float progress);
    void Complete();
    void Fail(std::string error);

    struct Awaiter {
        std::shared_ptr<const void> keep;
        const bool* done;
        bool await_ready() const noexcept { return *done; }
        void await_suspend(Routine::Handle h) {
            detail::WaitCondition(
                h, [](void* d) { return *static_cast<const bool*>(d); }, const_cast<bool*>(done));
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{_state, &_state->done}; }

  private:
    struct State {
        float progress = 0.0f;
        bool done = false;
        bool failed = false;
        bool allowActivation = true;
        std::string error;
        Event<> completed;
    };
    std::shared_ptr<State> _state;
};

}  // namespace engine
