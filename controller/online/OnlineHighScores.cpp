/*
 * Answers the game's score requests from the online service where it can and from local storage
 * where it cannot. The main loop reads storage and hands copies to the worker's jobs, which talk
 * to the session and bring their outcome back through _core.Post, so callbacks and storage stay
 * off the worker thread. A stored run is followed by its queue id: _waiting holds the callback to
 * confirm it, and _sent holds ids the worker is finished with until ForgetSentRuns removes them
 * from storage.
 */
#include "controller/online/OnlineHighScores.h"

#include <algorithm>
#include <utility>

#include "controller/client/HighScoreAnswer.h"
#include "controller/client/ServiceCore.h"
#include "engine/core/Log.h"

namespace controller {
namespace {

// The most players a board request names (the service's limit).
constexpr size_t c_maxPlayers = 8;

std::string RunName(const HighScoreRecord& run) {
    return run.nickname + "'s run on " + run.levelName + " " + run.levelVersion;
}

}  // namespace

// Counts at the moment of wrapping, not when the callback runs, so a request is in flight before
// its job is even queued. Copies of the wrapper share that one count, so just one of them may be
// run, and on the main loop, as _inFlight has no lock. A callback that makes another request takes
// the count from 1 to 2 and back to 1, never through 0.
template <typename Callback>
Callback OnlineHighScores::Counted(Callback callback) {
    ++_inFlight;
    return [this, callback = std::move(callback)](const nlohmann::json& answer, bool offline) {
        callback(answer, offline);
        --_inFlight;
    };
}

OnlineHighScores::OnlineHighScores(ServiceCore& core, OnlineSettings settings)
    : _core(core),
      _local(core.GetStorage(), core.Settings().countryCode,
             [&core](std::function<void()> action) { core.Post(std::move(action)); }) {
    std::vector<OnlineWorker::Run> queued = QueuedRuns();
    engine::Log::Info("High scores go to the online service at " + settings.url +
                      (queued.empty() ? std::string()
                       : queued.size() == 1
                           ? std::string(" (1 run waiting to be sent)")
                           : " (" + std::to_string(queued.size()) + " runs waiting to be sent)"));
    // The worker's thread starts inside this constructor and may report a run before _worker is
    // assigned, so RunTried must not use _worker.
    _worker = std::make_unique<OnlineWorker>(
        std::move(settings), std::move(queued),
        [this](const OnlineWorker::Run& run, const OnlineResult& result) { RunTried(run, result); });
}

OnlineHighScores::~OnlineHighScores() {
    _worker.reset();  // the queued runs get their last chance, then the thread ends
    // The worker has ended, so no more ids can arrive; this takes off the ones whose posted action
    // has not run, which would otherwise be sent again at the next start.
    ForgetSentRuns();
}

std::vector<OnlineWorker::Run> OnlineHighScores::QueuedRuns() {
    Storage& storage = _core.GetStorage();
    std::vector<OnlineWorker::Run> runs;
    for (QueuedHighScore& queued : storage.QueuedHighScores()) {
        const HighScoreRecord& record = queued.record;
        // Built before queued is moved below, because record refers into it. An account that
        // storage does not know is made up from the run's own nickname and this console's country.
        AccountRecord account =
            storage.FindAccount(record.uuid)
                .value_or(AccountRecord{record.uuid, record.nickname, _core.Settings().countryCode});
        runs.push_back({std::move(queued), std::move(account), false});
    }
    return runs;
}

void OnlineHighScores::AccountConnected(const AccountRecord& account) {
    Storage& storage = _core.GetStorage();
    std::vector<AccountRecord> friends;
    for (const std::string& uid : storage.Friends(account.uuid)) {
        if (std::optional<AccountRecord> other = storage.FindAccount(uid)) {
            friends.push_back(std::move(*other));
        }
    }
    // The job carries copies, so it needs no storage on the worker. It stops at the first call
    // that fails; when it is tried again, the session remembers the accounts and friendships
    // already made and skips them.
    _worker->Submit([account, friends](OnlineSession& session) {
        OnlineResult made = session.EnsureAccount(account);
        for (size_t i = 0; made.Ok() && i < friends.size(); ++i) {
            made = session.Befriend(account, friends[i]);
        }
        if (made.kind == OnlineResult::Kind::Refused) {
            engine::Log::Warning("Online service refused " + account.nickname +
                                 "'s account: " + made.problem);
        }
        return made.kind != OnlineResult::Kind::Unavailable;  // else again once it is back
    });
}

void OnlineHighScores::Request(const HighScoreQuery& query, Answered answered) {
    const bool anyKnown = std::any_of(query.ranks.begin(), query.ranks.end(), [](const std::string& type) {
        return HighScoreAnswer::IsKnownRankType(type);
    });
    if (!anyKnown) {
        _core.Post([answered = std::move(answered)] { answered(nlohmann::json::array(), false); });
        return;
    }
    Storage& storage = _core.GetStorage();
    std::vector<AccountRecord> players;
    for (const std::string& uid : query.uids) {
        // Guests without a uid and uids unknown to storage are left out, and do not use up one of
        // the places.
        std::optional<AccountRecord> account = uid.empty() ? std::nullopt : storage.FindAccount(uid);
        if (account && players.size() < c_maxPlayers) {
            players.push_back(std::move(*account));
        }
    }
    _worker->Submit([this, query, players, country = _core.Settings().countryCode,
                     answered = Counted(std::move(answered))](OnlineSession& session) {
        OnlineResult read = session.Board(query, players, country);
        if (read.Ok()) {
            _core.Post([answered, entries = std::move(read.body)] { answered(entries, false); });
            return true;
        }
        if (read.kind == OnlineResult::Kind::Refused) {
            engine::Log::Warning("Online service refused a board: " + read.problem);
        }
        // The console's own runs instead, and the screen says so.
        _core.Post([this, answered, query] { answered(_local.Answer(query), true); });
        // Done even after a failure: the request has had its local answer, and a second try would
        // answer it twice.
        return true;
    });
}

void OnlineHighScores::Store(const HighScoreRecord& record, Stored stored) {
    Storage& storage = _core.GetStorage();
    const std::optional<int64_t> id = storage.StoreAndQueueHighScore(record);
    if (!id) {
        return;  // kept nowhere: never confirmed
    }
    AccountRecord account =
        storage.FindAccount(record.uuid)
            .value_or(AccountRecord{record.uuid, record.nickname, _core.Settings().countryCode});
    // Registered before the run goes to the worker, so the callback can be found by id however
    // soon the outcome comes back.
    _waiting.push_back({*id, Counted(std::move(stored))});
    _worker->Send({QueuedHighScore{*id, record}, std::move(account), true});
}

// Hands each callback out once. For an id that is no longer waiting it returns an empty one, which
// the callers' if skips.
HighScoreBackend::Stored OnlineHighScores::TakeConfirmation(int64_t id) {
    for (auto it = _waiting.begin(); it != _waiting.end(); ++it) {
        if (it->id == id) {
            Stored stored = std::move(it->stored);
            _waiting.erase(it);
            return stored;
        }
    }
    return {};
}

// May run several times for one run. Say run 7 is stored while the service is down: the first try
// takes its confirmation and answers with the local entry, marked offline. A later try that
// succeeds puts 7 in _sent, and TakeConfirmation(7) then finds nothing, so the game is not told
// twice.
void OnlineHighScores::RunTried(const OnlineWorker::Run& run, const OnlineResult& result) {
    const int64_t id = run.queued.id;
    const HighScoreRecord& record = run.queued.record;
    if (result.kind == OnlineResult::Kind::Unavailable) {
        if (run.unconfirmed) {
            _core.Post(
                [this, id, level = record.levelName, version = record.levelVersion, uid = record.uuid] {
                    if (Stored stored = TakeConfirmation(id)) {
                        stored(_local.EntryOf(level, version, uid), true);
                    }
                });
        }
        return;
    }
    {
        std::lock_guard lock(_mutex);
        // Noted before the action below is posted, so that ForgetSentRuns finds the id there.
        // Refused runs are noted too, or they would be sent again after each restart.
        _sent.push_back(id);
    }
    if (result.Ok()) {
        if (!run.unconfirmed) {
            engine::Log::Info("Queued run sent to the online service: " + RunName(record));
        }
        _core.Post([this, id, entry = result.body] {
            ForgetSentRuns();
            if (Stored stored = TakeConfirmation(id)) {
                stored(entry, false);
            }
        });
        return;
    }
    engine::Log::Error("Online service refused " + RunName(record) + " (" + result.problem +
                       "); it stays on this console's boards only");
    _core.Post([this, id, level = record.levelName, version = record.levelVersion, uid = record.uuid] {
        ForgetSentRuns();
        if (Stored stored = TakeConfirmation(id)) {
            stored(_local.EntryOf(level, version, uid), false);
        }
    });
}

void OnlineHighScores::ForgetSentRuns() {
    std::vector<int64_t> sent;
    {
        std::lock_guard lock(_mutex);
        // Takes the whole list at once, so the lock is not held during the storage work. If two
        // runs finish before the main loop gets here, the first action removes both and the second
        // finds an empty list.
        sent.swap(_sent);
    }
    for (int64_t id : sent) {
        _core.GetStorage().RemoveQueuedHighScore(id);
    }
}

}  // namespace controller
