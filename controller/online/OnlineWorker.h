#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "controller/online/OnlineSession.h"
#include "controller/storage/QueuedHighScore.h"

namespace controller {

// The one thread that talks to the online service, so that no call ever waits
// on the main loop. It runs jobs in the order they came and, between them,
// sends the runs waiting in the console's queue, oldest first: a run stays
// queued until the service confirmed it (or refused it for good), and after a
// failure the next try waits for the session's pause.
//
// A job that could not reach the service may ask to be run again later (it
// answers false); it then waits with the runs. When the worker closes it drops
// the jobs and sends the queued runs for at most the closing grace, stopping at
// the first failure; what is still queued stays in the console's storage for
// the next start.
class OnlineWorker {
  public:
    // A job on the worker thread; true when done, false to be run again once the
    // service can be tried again.
    using Job = std::function<bool(OnlineSession& session)>;
    // A run to send, with the account it belongs to.
    struct Run {
        QueuedHighScore queued;
        AccountRecord account;
        bool unconfirmed = false;  // the game waits to hear what became of it
    };
    // What became of a run's try, on the worker thread.
    using RunTried = std::function<void(const Run& run, const OnlineResult& result)>;

    OnlineWorker(OnlineSettings settings, std::vector<Run> queued, RunTried runTried);
    ~OnlineWorker();
    OnlineWorker(const OnlineWorker&) = delete;
    OnlineWorker& operator=(const OnlineWorker&) = delete;

    void Submit(Job job);
    // A run newly queued: tried at once (after the jobs before it).
    void Send(Run run);

  private:
    void Loop();
    bool Due() const;  // under the lock, on the worker
    // One step of sending: the oldest run when the service may be tried, else the
    // answer "kept here" for every run the game waits for.
    void SendRuns(std::unique_lock<std::mutex>& lock);
    void Close(std::unique_lock<std::mutex>& lock);

    OnlineSession _session;  // the worker thread's only
    RunTried _runTried;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    std::vector<Job> _later;
    std::deque<Run> _runs;
    bool _closing = false;
    std::chrono::milliseconds _closingGrace;
    std::thread _thread;  // last: starts once the rest is made
};

}  // namespace controller
