/*
 * Swaps the queue out under the lock and runs it after release, so an action can push without
 * deadlock and its new work waits for the next RunPending.
 */
#include "controller/client/PendingEvents.h"

#include <utility>

namespace controller {

void PendingEvents::Push(Action action) {
    std::lock_guard lock(_mutex);
    _actions.push_back(std::move(action));
}

size_t PendingEvents::RunPending() {
    std::vector<Action> batch;
    {
        std::lock_guard lock(_mutex);
        batch.swap(_actions);
    }
    for (Action& action : batch) {
        action();
    }
    return batch.size();
}

bool PendingEvents::Empty() const {
    std::lock_guard lock(_mutex);
    return _actions.empty();
}

}  // namespace controller
