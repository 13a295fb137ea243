/*
 * Runs one thread that owns the session and takes its work from three lists: jobs, jobs put off
 * until the service is back, and runs to send. Submit and Send add work under _mutex and wake the
 * thread, which gives up the lock while it is on the network or in a callback, so callers do not
 * wait for either. Jobs go before runs, and closing goes before both.
 */
#include "controller/online/OnlineWorker.h"

#include <pthread.h>

namespace controller {

OnlineWorker::OnlineWorker(OnlineSettings settings, std::vector<Run> queued, RunTried runTried)
    : _session(settings),
      _runTried(std::move(runTried)),
      _runs(queued.begin(), queued.end()),
      _closingGrace(settings.closingGrace),
      _thread([this] { Loop(); }) {}

OnlineWorker::~OnlineWorker() {
    {
        std::lock_guard lock(_mutex);
        // Set under the lock, so the thread cannot miss it between testing Due and falling asleep.
        _closing = true;
    }
    _wake.notify_all();
    _thread.join();
}

void OnlineWorker::Submit(Job job) {
    {
        std::lock_guard lock(_mutex);
        if (_closing) {
            return;
        }
        _jobs.push_back(std::move(job));
    }
    _wake.notify_all();
}

void OnlineWorker::Send(Run run) {
    {
        std::lock_guard lock(_mutex);
        run.unconfirmed = true;
        _runs.push_back(std::move(run));
    }
    _wake.notify_all();
}

bool OnlineWorker::Due() const {
    if (_closing || !_jobs.empty()) {
        return true;
    }
    for (const Run& run : _runs) {
        if (run.unconfirmed) {
            return true;  // the game waits: an answer now, even if only that it is kept here
        }
    }
    // During a pause the waiting work alone does not wake the thread.
    return (!_runs.empty() || !_later.empty()) && _session.Reachable();
}

void OnlineWorker::SendRuns(std::unique_lock<std::mutex>& lock) {
    if (!_session.Reachable()) {
        // Every run the game waits for hears now that it is kept here for later.
        std::vector<Run> told;
        for (Run& run : _runs) {
            if (run.unconfirmed) {
                told.push_back(run);
                run.unconfirmed = false;
            }
        }
        lock.unlock();
        for (const Run& run : told) {
            _runTried(run, {OnlineResult::Kind::Unavailable, {}, {}, "waiting before trying again"});
        }
        lock.lock();
        return;
    }
    // The copy keeps the flag while the queued run loses it, so if this try fails the next one
    // does not confirm it again.
    Run run = _runs.front();
    _runs.front().unconfirmed = false;
    lock.unlock();
    const OnlineResult result = _session.StoreRun(run.queued.record, run.account);
    lock.lock();
    if (result.kind != OnlineResult::Kind::Unavailable) {
        // Looked up by id, because Send may have added runs while the lock was open. An
        // unavailable run stays at the front and is tried first next time.
        for (auto it = _runs.begin(); it != _runs.end(); ++it) {
            if (it->queued.id == run.queued.id) {
                _runs.erase(it);
                break;
            }
        }
    }
    lock.unlock();
    _runTried(run, result);
    lock.lock();
}

void OnlineWorker::Loop() {
    pthread_setname_np(pthread_self(), "online");
    std::unique_lock lock(_mutex);
    while (true) {
        if (!_runs.empty() || !_later.empty()) {
            // Only this thread uses the session, so the end of the pause cannot move during the
            // wait.
            _wake.wait_until(lock, _session.RetryAt(), [this] { return Due(); });
        } else {
            _wake.wait(lock, [this] { return Due(); });
        }
        if (_closing) {
            Close(lock);
            return;
        }
        if (!_jobs.empty()) {
            Job job = std::move(_jobs.front());
            _jobs.pop_front();
            lock.unlock();
            const bool done = job(_session);
            lock.lock();
            if (!done) {
                // Kept apart from _jobs, where it would run again at once and keep the thread
                // spinning through the pause.
                _later.push_back(std::move(job));
            }
            continue;
        }
        if (!_later.empty() && _session.Reachable()) {
            // Back to the front of the line, in their order.
            for (auto it = _later.rbegin(); it != _later.rend(); ++it) {
                // Taken from the back: with A and B put off, B goes to the front and then A before
                // it, giving A, B.
                _jobs.push_front(std::move(*it));
            }
            _later.clear();
            continue;
        }
        if (!_runs.empty()) {
            SendRuns(lock);
        }
    }
}

void OnlineWorker::Close(std::unique_lock<std::mutex>& lock) {
    // Jobs are dropped, but unsent runs are still queued in storage for the next start.
    _jobs.clear();
    _later.clear();
    // One more go at the queued runs, whatever the pause: the service may be back.
    // The first failure ends it, so a game without its service closes at once.
    _session.TryNow();
    const auto deadline = OnlineSession::Clock::now() + _closingGrace;
    // The deadline is tested between runs, so a call already begun goes on to its own end or
    // timeout.
    while (!_runs.empty() && _session.Reachable() && OnlineSession::Clock::now() < deadline) {
        SendRuns(lock);
    }
}

}  // namespace controller
