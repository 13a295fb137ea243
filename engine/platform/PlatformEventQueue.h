/*
 * Hands queued events over in one batch, moved rather than copied, and leaves the queue empty for
 * the next round. Nothing here locks, so Push and Drain must not run at the same time on different
 * threads.
 */
#pragma once

#include <deque>
#include <vector>

#include "engine/platform/PlatformEvent.h"

namespace engine {

// Events in arrival order until the main loop drains them.
class PlatformEventQueue {
  public:
    void Push(PlatformEvent event) { _events.push_back(std::move(event)); }
    std::vector<PlatformEvent> Drain() {
        std::vector<PlatformEvent> events(std::make_move_iterator(_events.begin()),
                                          std::make_move_iterator(_events.end()));
        // Moving leaves hollow elements behind, so they still have to be removed.
        _events.clear();
        return events;
    }
    bool IsEmpty() const { return _events.empty(); }
    size_t Size() const { return _events.size(); }

  private:
    std::deque<PlatformEvent> _events;
};

}  // namespace engine
