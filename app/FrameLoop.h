#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

namespace app {

// How the executable drives the main loop: a fixed frame time (1/60 s), as fast
// as possible or paced to the wall clock, until a frame limit, a stop request
// (SIGINT/SIGTERM) or the game asking to quit.
struct FrameLoopSettings {
    double frameTime = 1.0 / 60.0;
    std::optional<std::int64_t> maxFrames;  // none: until stopped
    bool realtime = false;
};

struct FrameLoopStats {
    std::int64_t frames = 0;
    double simSeconds = 0.0;
    double wallSeconds = 0.0;
};

class FrameLoop {
  public:
    // One frame of `dt` seconds; answers false when the game wants to quit.
    using Tick = std::function<bool(float dt)>;

    static FrameLoopStats Run(const FrameLoopSettings& settings, const Tick& tick,
                              const std::atomic<bool>& stop);
};

}  // namespace app
