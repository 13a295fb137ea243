#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "online/server/storage/Database.h"
#include "online/server/storage/Records.h"

namespace online {

// Stores runs: one entry per account and board, holding its best score (higher
// is better; an equal score keeps the earlier run) with the run's payload.
class ScoreStore {
  public:
    explicit ScoreStore(Database& database) : _database(database) {}

    // Commits the run when it is the account's first on the board or beats its
    // entry; the account's entry after the commit either way.
    StoreOutcome Store(const ScoreSubmission& run, const AccountRecord& account);
    // The payload (JSON text) of an entry; none for an unknown entry.
    std::optional<std::string> DataOf(int64_t entryId);

  private:
    int64_t BoardIdFor(SqlConnection& connection, const BoardKey& board);

    Database& _database;
    std::mutex _boardsMutex;
    std::map<std::pair<std::string, std::string>, int64_t> _boards;  // boards are never removed
};

}  // namespace online
