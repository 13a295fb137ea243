#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "controller/client/HighScoreBackend.h"
#include "controller/client/LocalHighScores.h"
#include "controller/online/OnlineSettings.h"
#include "controller/online/OnlineWorker.h"

namespace controller {

class ServiceCore;

// High scores at the online service, with this console as the fallback.
//
// - A run is stored on the console and queued in the same commit, then sent
//   from the worker thread. The game hears of it once the service confirmed it
//   (its entry there), or at once when the service cannot be reached (the entry
//   here, marked offline): the queue keeps it, also across restarts, and it is
//   sent when the service is back. A run the service refuses for good (a bad
//   ghost, a track it does not keep) is logged and taken off the queue; it stays
//   on the console's own boards.
// - A board is read from the service; when that fails it is built from the
//   console's own runs and marked offline, so the result screen says so.
// - Accounts are made there as they connect, with the friendships of the
//   accounts that played together here.
//
// Main loop only; the network waits happen on the worker.
class OnlineHighScores : public HighScoreBackend {
  public:
    OnlineHighScores(ServiceCore& core, OnlineSettings settings);
    ~OnlineHighScores() override;

    void AccountConnected(const AccountRecord& account) override;
    void Request(const HighScoreQuery& query, Answered answered) override;
    void Store(const HighScoreRecord& record, Stored stored) override;
    bool InFlight() const override { return _inFlight > 0; }

  private:
    struct Confirmation {
        int64_t id = 0;
        Stored stored;
    };

    std::vector<OnlineWorker::Run> QueuedRuns();
    // Worker thread: what became of a run.
    void RunTried(const OnlineWorker::Run& run, const OnlineResult& result);
    // Main loop: the queue loses the runs the service confirmed or refused.
    void ForgetSentRuns();
    Stored TakeConfirmation(int64_t id);
    // The callback, counted in flight until it has run (what it asks for next
    // counts before this one stops counting).
    template <typename Callback>
    Callback Counted(Callback callback);

    ServiceCore& _core;
    LocalHighScores _local;
    std::mutex _mutex;                      // the two lists below (worker and main loop)
    std::vector<int64_t> _sent;             // off the queue
    std::vector<Confirmation> _waiting;     // runs the game waits to hear about
    int _inFlight = 0;                      // requests and stores not answered yet (main loop)
    std::unique_ptr<OnlineWorker> _worker;  // last: ends first
};

}  // namespace controller
