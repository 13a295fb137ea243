#pragma once

#include <atomic>

namespace app {

// Turns SIGINT and SIGTERM into a stop request the main loop polls, so an
// interrupted run ends its frame, shuts down cleanly and still writes its report.
class StopSignal {
  public:
    static void Install();
    static const std::atomic<bool>& Requested();
};

}  // namespace app
