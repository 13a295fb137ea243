#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace controller {

// A thread-safe queue of work waiting for the main loop. Any thread may push;
// the main loop takes everything queued so far in one go and runs it outside the
// lock, so work that queues more work never runs re-entrantly.
class PendingEvents {
  public:
    using Action = std::function<void()>;

    void Push(Action action);
    // Runs every action queued before the call, oldest first; returns how many ran.
    size_t RunPending();
    bool Empty() const;

  private:
    mutable std::mutex _mutex;
    std::vector<Action> _actions;
};

}  // namespace controller
