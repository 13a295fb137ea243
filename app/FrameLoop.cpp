/*
 * Calls the tick with one constant dt, so the simulation does not depend on how long frames really
 * take. In a real-time run each tick first waits for its scheduled time, which advances from the
 * last target instead of from now, so small oversleeps do not add up.
 */
#include "app/FrameLoop.h"

#include <chrono>
#include <thread>

namespace app {

FrameLoopStats FrameLoop::Run(const FrameLoopSettings& settings, const Tick& tick,
                              const std::atomic<bool>& stop) {
    using WallClock = std::chrono::steady_clock;
    const auto frameDuration =
        std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(settings.frameTime));
    // A real-time run that fell this far behind (a breakpoint, a slow load) starts
    // pacing afresh instead of racing to catch up.
    const auto maxLag = frameDuration * 15;

    FrameLoopStats stats;
    const WallClock::time_point start = WallClock::now();
    WallClock::time_point nextFrame = start;
    const float dt = static_cast<float>(settings.frameTime);
    while (!stop.load(std::memory_order_relaxed) &&
           (!settings.maxFrames || stats.frames < *settings.maxFrames)) {
        if (settings.realtime) {
            WallClock::time_point now = WallClock::now();
            if (now < nextFrame) {
                std::this_thread::sleep_until(nextFrame);
            } else if (now - nextFrame > maxLag) {
                // At 1/60 s the limit is about 0.25 s; a smaller lag is made up by ticking without
                // sleeping.
                nextFrame = now;
            }
            nextFrame += frameDuration;
        }
        bool keepGoing = tick(dt);
        // Counted before the quit test, as the last frame was simulated too.
        ++stats.frames;
        if (!keepGoing) {
            break;
        }
    }
    stats.simSeconds = static_cast<double>(stats.frames) * settings.frameTime;
    stats.wallSeconds = std::chrono::duration<double>(WallClock::now() - start).count();
    return stats;
}

}  // namespace app
