#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace game {

// The background threads uploads run on: one new thread per upload, named, at the
// lowest priority, working only on what it was handed. At most `maxInFlight` run at
// once; an upload asked for beyond that is not started (the caller says so), so a
// server that does not answer never piles threads up. The threads are detached:
// WaitIdle lets the game's end wait a bounded time for the last ones, and every
// upload ends by its own timeout anyway.
class PostThreads {
  public:
    static constexpr int c_defaultMaxInFlight = 4;

    explicit PostThreads(std::string threadName, int maxInFlight = c_defaultMaxInFlight);
    PostThreads(const PostThreads&) = delete;
    PostThreads& operator=(const PostThreads&) = delete;

    // Starts work on a thread of its own; false when maxInFlight are running (or no
    // thread could be made), and then nothing runs.
    bool Start(std::function<void()> work);
    int InFlight() const;
    int MaxInFlight() const { return _maxInFlight; }
    // Waits until none runs, at most `limit`; true when none runs.
    bool WaitIdle(std::chrono::milliseconds limit) const;

  private:
    struct State {
        mutable std::mutex mutex;
        std::condition_variable idle;
        int inFlight = 0;
    };
    std::string _threadName;
    int _maxInFlight;
    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace game
