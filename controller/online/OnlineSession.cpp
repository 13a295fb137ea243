/*
 * Turns account, friendship, score and board requests into HTTP calls and sorts each answer into
 * done, unavailable or refused. The public methods go through Call, which fails during a pause,
 * registers the console if it has no credentials, sends, and lets Classify judge the reply.
 * Classify in turn starts or ends the pause through Failed and Succeeded. The sets of accounts and
 * friendships spare repeated calls and hold only for the current registration, so Register empties
 * them when it makes a new one. Nothing here is locked: one thread has to make all the calls.
 */
#include "controller/online/OnlineSession.h"

#include <algorithm>
#include <cstdlib>

#include "controller/client/HighScoreAnswer.h"
#include "engine/core/Log.h"
#include "online/client/OnlineHttp.h"

namespace controller {
namespace {

// Caps what the service may ask for, so that one answer cannot silence the console for longer than
// five minutes.
constexpr std::chrono::seconds c_longestRetryAfter{300};
// Set by Call itself and not read from an answer; it comes with Unavailable, so a caller that does
// not look at the code just tries again later.
constexpr const char* c_registeredAgain = "registered_again";

// Whether a call may be made again at once (its accounts are made anew first).
bool Repeatable(const OnlineResult& result) {
    return result.code == c_registeredAgain || result.code == "unknown_account" ||
           result.code == "unknown_player";
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        // Each part is escaped by itself, so the commas that separate the parts stay as they are.
        text += (text.empty() ? "" : ",") + online::OnlineHttp::Escape(part);
    }
    return text;
}

// The Retry-After of an answer in whole seconds (0 when it names none).
std::chrono::seconds RetryAfter(const online::HttpReply& reply) {
    const auto found = reply.headers.find("retry-after");
    if (found == reply.headers.end()) {
        return std::chrono::seconds(0);
    }
    char* end = nullptr;
    const long seconds = std::strtol(found->second.c_str(), &end, 10);
    // No digits at the start, as in the date form of this header, counts as naming no time, and so
    // does zero or less. "120" gives 120 seconds, and "900" is cut to 300.
    if (end == found->second.c_str() || seconds <= 0) {
        return std::chrono::seconds(0);
    }
    return std::min(std::chrono::seconds(seconds), c_longestRetryAfter);
}

}  // namespace

// The URL is read from _settings, not from the parameter, which has been moved from by then;
// _settings is declared first and so is ready.
OnlineSession::OnlineSession(OnlineSettings settings)
    : _settings(std::move(settings)),
      _http(std::make_unique<online::OnlineHttp>(_settings.url, _settings.requestTimeoutMs)) {}

// Defined here because the header only declares OnlineHttp, and unique_ptr needs the full type to
// delete it.
OnlineSession::~OnlineSession() = default;

void OnlineSession::Failed(const std::string& why, std::chrono::seconds retryAfter) {
    // Logged only on the change from online to offline, so a long outage gives one warning and not
    // one for each try.
    if (_online) {
        engine::Log::Warning("Online service not reachable (" + why +
                             "); high scores are kept on this console and sent when it is back");
    }
    _online = false;
    // With the default settings failures in a row pause for 500, 1000, 2000, 4000 and then 8000 ms
    // each time. A longer Retry-After moves only _retryAt: after a pause of 1000 ms stretched to
    // 30 s, the next one is still 2000 ms.
    _pause = _pause.count() == 0 ? _settings.firstRetry : std::min(_pause * 2, _settings.longestRetry);
    _retryAt = Clock::now() + std::max<std::chrono::milliseconds>(_pause, retryAfter);
}

void OnlineSession::Succeeded() {
    if (!_online) {
        engine::Log::Info("Online service reachable again");
    }
    _online = true;
    _pause = std::chrono::milliseconds(0);
    _retryAt = Clock::time_point{};
}

// Every reply passes through here, so this is where the pause is kept up to date. Status 0 means
// no HTTP answer came, and reply.error then says why.
OnlineResult OnlineSession::Classify(const online::HttpReply& reply, const std::string& what) {
    if (reply.status >= 200 && reply.status < 300) {
        Succeeded();
        nlohmann::json body = reply.Json();
        // A 2xx whose body is not JSON is still Done, with an empty object: the service has
        // accepted the call, and sending it again would repeat it.
        return {OnlineResult::Kind::Done,
                body.is_discarded() ? nlohmann::json::object() : std::move(body),
                {},
                {}};
    }
    if (reply.status == 0 || reply.status == 429 || reply.status >= 500) {
        const std::string why = reply.status == 0
                                    ? reply.error
                                    : "HTTP " + std::to_string(reply.status) + " " + reply.ErrorCode();
        Failed(why, RetryAfter(reply));
        return {OnlineResult::Kind::Unavailable, {}, {}, what + ": " + why};
    }
    // It answered, so it is there; it will answer the same again.
    Succeeded();
    const std::string code = reply.ErrorCode();
    return {OnlineResult::Kind::Refused,
            {},
            code,
            what + ": HTTP " + std::to_string(reply.status) + (code.empty() ? "" : " " + code)};
}

// Makes sure there are credentials, from the state folder or else from the service. On false,
// problem says why and the session is pausing.
bool OnlineSession::Register(std::string& problem) {
    if (!_credentialsRead && !_settings.stateDir.empty()) {
        // The folder is read once only. When Call drops a secret the service rejected, the next
        // Register must not load that same secret again, but ask for a new one.
        _credentialsRead = true;
        std::string damaged;
        _credentials = ConsoleCredentials::Load(_settings.stateDir, _settings.url, damaged);
        if (!damaged.empty()) {
            engine::Log::Warning("Online service: the console's identity could not be read: " + damaged);
        }
    }
    if (_credentials) {
        _http->SetSecret(_credentials->secret);
        return true;
    }
    // The registration goes out without the old secret, which the service may just have turned
    // down.
    _http->SetSecret({});
    const OnlineResult made =
        Classify(_http->Post("/v1/consoles", nlohmann::json::object()), "registering this console");
    const std::string id = made.body.is_object() ? made.body.value("console_id", std::string()) : "";
    const std::string secret = made.body.is_object() ? made.body.value("secret", std::string()) : "";
    if (!made.Ok() || id.empty() || secret.empty()) {
        problem = made.Ok() ? "registering this console: the answer holds no identity" : made.problem;
        if (made.kind != OnlineResult::Kind::Unavailable) {
            // Something answers there, but not as the service does (a wrong address?): the runs
            // wait, and the console tries again later.
            Failed(problem, std::chrono::seconds(0));
        }
        return false;
    }
    _credentials = ConsoleCredentials{id, secret};
    _http->SetSecret(secret);
    // What was made under the former identity does not count for the new one.
    _accounts.clear();
    _friends.clear();
    engine::Log::Info("Online service: this console is registered as " + id);
    if (_settings.stateDir.empty()) {
        engine::Log::Warning(
            "Online service: no state folder; the console's identity lasts for this run only");
        return true;
    }
    std::string failed;
    if (!ConsoleCredentials::Save(_settings.stateDir, _settings.url, *_credentials, failed)) {
        engine::Log::Warning("Online service: the console's identity could not be kept (" + failed +
                             "); it lasts for this run only");
    }
    return true;
}

OnlineResult OnlineSession::Call(const std::string& method, const std::string& path,
                                 const nlohmann::json& body) {
    if (!Reachable()) {
        return {OnlineResult::Kind::Unavailable, {}, {}, "waiting before trying again"};
    }
    // The query is cut off for the logs: a board call is named just "GET /v1/boards".
    const std::string what = method + " " + path.substr(0, path.find('?'));
    std::string problem;
    if (!_credentials && !Register(problem)) {
        return {OnlineResult::Kind::Unavailable, {}, {}, problem};
    }
    const std::string text = body.is_null() ? std::string() : body.dump();
    online::HttpReply reply = _http->Send(method, path, text, {});
    // Only this code leads to a new registration; another 401 is classified as refused.
    if (reply.status == 401 && reply.ErrorCode() == "invalid_token") {
        // The service no longer knows this console: a new identity, the same accounts.
        engine::Log::Warning("Online service: it no longer knows this console; registering again");
        _credentials.reset();
        if (!Register(problem)) {
            return {OnlineResult::Kind::Unavailable, {}, {}, problem};
        }
        // The new console has none of the accounts yet: the caller makes them again.
        return {
            OnlineResult::Kind::Unavailable, {}, c_registeredAgain, what + ": the console registered again"};
    }
    return Classify(reply, what);
}

OnlineResult OnlineSession::EnsureAccount(const AccountRecord& account) {
    if (_accounts.count(account.uuid) > 0) {
        return {OnlineResult::Kind::Done, {}, {}, {}};
    }
    OnlineResult made = Call("PUT", "/v1/accounts/" + online::OnlineHttp::Escape(account.uuid),
                             {{"nickname", account.nickname}, {"country", account.countryCode}});
    // A refused account is not remembered, so it is asked for again the next time it is needed.
    if (made.Ok()) {
        _accounts.insert(account.uuid);
    }
    return made;
}

OnlineResult OnlineSession::Befriend(const AccountRecord& account, const AccountRecord& other) {
    // Sorted, so that a pair is the same whichever account comes first: "b" with "a" and "a" with
    // "b" both give ("a", "b").
    const auto pair = std::minmax(account.uuid, other.uuid);
    if (account.uuid == other.uuid || _friends.count(pair) > 0) {
        return {OnlineResult::Kind::Done, {}, {}, {}};
    }
    for (const AccountRecord* each : {&account, &other}) {
        OnlineResult made = EnsureAccount(*each);
        if (!made.Ok()) {
            return made;
        }
    }
    OnlineResult made = Call("POST", "/v1/accounts/" + online::OnlineHttp::Escape(account.uuid) + "/friends",
                             {{"uid", other.uuid}});
    if (made.Ok()) {
        _friends.insert(pair);
    }
    return made;
}

OnlineResult OnlineSession::StoreRun(const HighScoreRecord& run, const AccountRecord& account) {
    nlohmann::json data = nlohmann::json::parse(run.dataJson, nullptr, false);
    // Refused without a call, since the payload would be no better next time; the worker then
    // drops the run from its queue.
    if (data.is_discarded()) {
        return {OnlineResult::Kind::Refused, {}, {}, "the run's payload is not JSON"};
    }
    const nlohmann::json body{
        {"level_name", run.levelName}, {"level_version", run.levelVersion}, {"uid", run.uuid},
        {"score", run.score},          {"score_string", run.scoreText},     {"data", std::move(data)}};
    OnlineResult stored;
    // The second round is for an account the service has lost. Round one skips the PUT because
    // _accounts has the uid, and the POST brings unknown_account; the uid is erased, and round two
    // makes the account and posts again. If that fails as well, its result stands.
    for (int attempt = 0; attempt < 2; ++attempt) {
        stored = EnsureAccount(account);
        if (!stored.Ok()) {
            return stored;
        }
        stored = Call("POST", "/v1/scores", body);
        if (!Repeatable(stored)) {
            break;
        }
        _accounts.erase(account.uuid);  // the service lost it (a new console or database): make it again
    }
    if (stored.Ok()) {
        // Callers get the entry alone, or an empty object if the answer has none.
        stored.body = stored.body.is_object() && stored.body.contains("entry") ? stored.body["entry"]
                                                                               : nlohmann::json::object();
    }
    return stored;
}

OnlineResult OnlineSession::Board(const HighScoreQuery& query, const std::vector<AccountRecord>& players,
                                  const std::string& country) {
    std::vector<std::string> kinds;
    for (const std::string& kind : query.ranks) {
        // Keeps the kinds in the order asked, without unknown ones and repeats.
        if (HighScoreAnswer::IsKnownRankType(kind) &&
            std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
            kinds.push_back(kind);
        }
    }
    OnlineResult read;
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::vector<std::string> uids;
        for (const AccountRecord& player : players) {
            OnlineResult made = EnsureAccount(player);
            // An unavailable service ends the board, but a refused account only drops that player
            // from the list.
            if (made.kind == OnlineResult::Kind::Unavailable) {
                return made;
            }
            if (made.Ok()) {
                uids.push_back(player.uuid);
            }
        }
        const std::string path = "/v1/boards?level=" + online::OnlineHttp::Escape(query.levelName) +
                                 "&version=" + online::OnlineHttp::Escape(query.levelVersion) +
                                 "&kinds=" + Joined(kinds) + "&players=" + Joined(uids) +
                                 "&total=" + std::to_string(std::clamp(query.total, 0, 100)) +
                                 "&top=" + std::to_string(std::clamp(query.top, 0, 100)) +
                                 "&country=" + online::OnlineHttp::Escape(country) + "&data=1";
        read = Call("GET", path, nullptr);
        if (!Repeatable(read)) {
            break;
        }
        // The code does not tell which player is missing, so all of them are made again.
        for (const AccountRecord& player : players) {
            _accounts.erase(player.uuid);
        }
    }
    if (read.Ok()) {
        // Done always carries an array, empty if the answer has no usable entries.
        read.body = read.body.is_object() && read.body.contains("entries") && read.body["entries"].is_array()
                        ? read.body["entries"]
                        : nlohmann::json::array();
    }
    return read;
}

}  // namespace controller
