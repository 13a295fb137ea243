#pragma once

#include <nlohmann/json.hpp>

#include <functional>

#include "controller/client/HighScoreQuery.h"
#include "controller/storage/AccountRecord.h"
#include "controller/storage/HighScoreRecord.h"

namespace controller {

// Where the controller service keeps its high scores and finds its boards: this
// console's own storage (LocalHighScores) unless the composition root chose the
// online service (controller/online). The service checks a run before it hands
// it over; the backend answers through the callbacks, always from the main loop
// and never from inside the call (it queues the answer for the next dispatch).
class HighScoreBackend {
  public:
    // The answer of a request, and whether it was made from this console's own
    // runs because the online service could not give one.
    using Answered = std::function<void(const nlohmann::json& entries, bool offline)>;
    // The account's entry as the list holds it after the store.
    using Stored = std::function<void(const nlohmann::json& entry, bool offline)>;

    virtual ~HighScoreBackend() = default;

    // An account connected (its record and its friendships with the accounts
    // connected now are stored already).
    virtual void AccountConnected(const AccountRecord& /*account*/) {}
    virtual void Request(const HighScoreQuery& query, Answered answered) = 0;
    // A checked run of a known account. A store that cannot be kept anywhere is
    // logged and never answered.
    virtual void Store(const HighScoreRecord& record, Stored stored) = 0;
    // Whether a request or store has not been answered yet (the network is slow).
    virtual bool InFlight() const { return false; }
};

}  // namespace controller
