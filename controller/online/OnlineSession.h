#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "controller/client/HighScoreQuery.h"
#include "controller/online/ConsoleCredentials.h"
#include "controller/online/OnlineSettings.h"
#include "controller/storage/AccountRecord.h"
#include "controller/storage/HighScoreRecord.h"

namespace online {
class OnlineHttp;
struct HttpReply;
}  // namespace online

namespace controller {

// What came of a call to the online service.
struct OnlineResult {
    enum class Kind {
        Done,         // answered 2xx: committed there
        Unavailable,  // no answer, 429 or 5xx: nothing was confirmed, try again later
        Refused,      // any other answer: final, not to be sent again
    };
    Kind kind = Kind::Unavailable;
    nlohmann::json body;  // the answer (Done)
    std::string code;     // the service's error code (Refused), or "registered_again" when the
                          // console had to register anew and the call may be made again at once
    std::string problem;  // what went wrong (not Done), for the log

    bool Ok() const { return kind == Kind::Done; }
};

// The console's conversation with the online service, on the worker thread
// only: one kept-alive connection (libcurl, TLS verified), the console's
// registration (on first contact, and again when the service no longer knows
// the secret), the accounts and friendships already made there in this run, and
// the pause after a failure (doubling from firstRetry to longestRetry, or the
// service's Retry-After). Calls made during the pause fail at once, without
// touching the network.
class OnlineSession {
  public:
    using Clock = std::chrono::steady_clock;

    explicit OnlineSession(OnlineSettings settings);
    ~OnlineSession();
    OnlineSession(const OnlineSession&) = delete;
    OnlineSession& operator=(const OnlineSession&) = delete;

    // False while pausing after a failure.
    bool Reachable() const { return Clock::now() >= _retryAt; }
    // When the pause ends (now or earlier when there is none).
    Clock::time_point RetryAt() const { return _retryAt; }
    // Whether the last call reached the service.
    bool Online() const { return _online; }
    // Ends the pause now (the game is closing: one more try).
    void TryNow() { _retryAt = Clock::time_point{}; }

    // PUT /v1/accounts/{uid} unless made already in this run.
    OnlineResult EnsureAccount(const AccountRecord& account);
    // Both accounts, then POST /v1/accounts/{uid}/friends once per pair and run.
    OnlineResult Befriend(const AccountRecord& account, const AccountRecord& other);
    // The account, then POST /v1/scores; Done carries the answer's "entry".
    OnlineResult StoreRun(const HighScoreRecord& run, const AccountRecord& account);
    // The players' accounts, then GET /v1/boards (with the ghosts); Done carries
    // the answer's "entries".
    OnlineResult Board(const HighScoreQuery& query, const std::vector<AccountRecord>& players,
                       const std::string& country);

  private:
    OnlineResult Call(const std::string& method, const std::string& path, const nlohmann::json& body);
    OnlineResult Classify(const online::HttpReply& reply, const std::string& what);
    bool Register(std::string& problem);
    void Failed(const std::string& why, std::chrono::seconds retryAfter);
    void Succeeded();

    OnlineSettings _settings;
    std::unique_ptr<online::OnlineHttp> _http;
    std::optional<ConsoleCredentials> _credentials;
    bool _credentialsRead = false;
    std::set<std::string> _accounts;                         // uids made there in this run
    std::set<std::pair<std::string, std::string>> _friends;  // pairs made there in this run
    bool _online = true;
    std::chrono::milliseconds _pause{0};
    Clock::time_point _retryAt{};
};

}  // namespace controller
