#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "controller/storage/AccountRecord.h"
#include "controller/storage/HighScoreRecord.h"
#include "controller/storage/QueuedHighScore.h"

namespace controller {

// Where the controller service keeps accounts, per-account key/values, high
// scores and who played with whom. Every write returns true only once it is
// committed (durable); failures are logged and return false / none.
class Storage {
  public:
    using Values = std::map<std::string, std::string>;  // key → value as JSON text

    virtual ~Storage() = default;

    // Inserts the account or updates its nickname and country.
    virtual bool SaveAccount(const AccountRecord& account) = 0;
    virtual std::optional<AccountRecord> FindAccount(const std::string& uuid) = 0;

    // Every stored key of the account (empty when it has none); none on failure.
    virtual std::optional<Values> LoadValues(const std::string& uuid) = 0;
    virtual bool StoreValue(const std::string& uuid, const std::string& key,
                            const std::string& valueJson) = 0;

    // Keeps the record when it is the account's first on that list or beats its
    // stored score; otherwise the stored best stays. True when committed either way.
    virtual bool StoreHighScore(const HighScoreRecord& record) = 0;
    // The list's records, best first (equal scores: the earlier achieved first).
    virtual std::vector<HighScoreRecord> HighScores(const std::string& levelName,
                                                    const std::string& levelVersion) = 0;

    // Remembers that two accounts played on this console together (either order).
    virtual bool AddFriendship(const std::string& uuidA, const std::string& uuidB) = 0;
    virtual std::vector<std::string> Friends(const std::string& uuid) = 0;

    // The runs waiting for the online service. StoreAndQueueHighScore stores the
    // record as StoreHighScore does and queues it in the same transaction (both or
    // neither are committed); it answers the queue id, none when nothing was
    // committed. Queued runs come oldest first and stay until removed, across runs
    // of the game.
    virtual std::optional<int64_t> StoreAndQueueHighScore(const HighScoreRecord& /*record*/) {
        return std::nullopt;
    }
    virtual std::vector<QueuedHighScore> QueuedHighScores() { return {}; }
    virtual bool RemoveQueuedHighScore(int64_t /*id*/) { return false; }

    // Values of the console itself (who was master, and when), kept across runs.
    virtual bool StoreConsoleValue(const std::string& /*key*/, const std::string& /*value*/) { return false; }
    virtual std::optional<std::string> LoadConsoleValue(const std::string& /*key*/) { return std::nullopt; }
};

}  // namespace controller
