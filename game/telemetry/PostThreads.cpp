/*
 * Runs handed-over work on detached threads and counts those in flight. Start takes a place in the
 * count before it makes the thread, which gives the place back when its work ends. Count, mutex
 * and condition sit in a State each thread shares, so a thread can outlast the PostThreads object.
 */
#include "game/telemetry/PostThreads.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <system_error>
#include <thread>

#include "engine/core/Log.h"

namespace game {

namespace {

// The calling thread's name (15 characters at most) and the lowest scheduling priority (nice 19).
void NameAndLower(const std::string& name) {
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
    // On Linux the nice value belongs to a single thread, so passing gettid() leaves the game's
    // other threads at their priority.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
}

}  // namespace

PostThreads::PostThreads(std::string threadName, int maxInFlight)
    : _threadName(std::move(threadName)), _maxInFlight(maxInFlight < 1 ? 1 : maxInFlight) {}

bool PostThreads::Start(std::function<void()> work) {
    {
        std::lock_guard lock(_state->mutex);
        if (_state->inFlight >= _maxInFlight) {
            return false;
        }
        // Raised under the same lock as the check, so two callers cannot both take the last place.
        ++_state->inFlight;
    }
    std::shared_ptr<State> state = _state;
    try {
        std::thread([state, name = _threadName, work = std::move(work)] {
            NameAndLower(name);
            try {
                work();
            } catch (const std::exception& e) {
                engine::Log::Error(name + ": " + e.what());
            }
            std::lock_guard lock(state->mutex);
            if (--state->inFlight == 0) {
                state->idle.notify_all();
            }
        }).detach();
    } catch (const std::system_error& e) {
        engine::Log::Error(_threadName + " thread could not start: " + e.what());
        std::lock_guard lock(_state->mutex);
        // No thread will give this place back, and a count left too high would keep WaitIdle
        // waiting to its limit.
        --_state->inFlight;
        return false;
    }
    return true;
}

int PostThreads::InFlight() const {
    std::lock_guard lock(_state->mutex);
    return _state->inFlight;
}

bool PostThreads::WaitIdle(std::chrono::milliseconds limit) const {
    std::unique_lock lock(_state->mutex);
    return _state->idle.wait_for(lock, limit, [this] { return _state->inFlight == 0; });
}

}  // namespace game
