#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "online/server/storage/Records.h"
#include "online/server/storage/SqlConnection.h"

namespace online {

// The board queries, on one connection (inside the caller's transaction). Every
// read of a world or country board is a range of scores_world or scores_country
// in board order, so its cost follows the rows it returns (or counts), not the
// size of the board.
class ScoreRows {
  public:
    explicit ScoreRows(SqlConnection& connection) : _c(connection) {}

    std::optional<int64_t> BoardId(const BoardKey& board);
    // The best `limit` entries of the scope, best first.
    std::vector<ScoreEntry> Best(int64_t boardId, const Scope& scope, int64_t limit);
    std::optional<ScoreEntry> EntryOf(int64_t boardId, int64_t accountId);
    // Entries of the scope with a strictly higher score (rank − 1).
    int64_t CountBetterScores(int64_t boardId, const Scope& scope, double score);
    // Entries of the scope sorted before the entry (its position − 1).
    int64_t CountBefore(int64_t boardId, const Scope& scope, const ScoreEntry& entry);
    // Up to `limit` entries right before / after the entry, nearest first.
    std::vector<ScoreEntry> Above(int64_t boardId, const Scope& scope, const ScoreEntry& entry,
                                  int64_t limit);
    std::vector<ScoreEntry> Below(int64_t boardId, const Scope& scope, const ScoreEntry& entry,
                                  int64_t limit);
    // Every entry of the accounts and of their friends (the friends board), any order.
    std::vector<ScoreEntry> OfAccountsAndFriends(int64_t boardId, const std::vector<int64_t>& accountIds);
    // The friends of the accounts.
    std::vector<int64_t> FriendsOf(const std::vector<int64_t>& accountIds);
    // The stored payloads (JSON text) of the entries.
    std::map<int64_t, std::string> Data(const std::vector<int64_t>& entryIds);

    // The board statements with sample values, for checking that each is served
    // by an index.
    struct Statement {
        std::string name;
        std::string sql;
        SqlParams params;
    };
    static std::vector<Statement> BoardStatements();

  private:
    std::vector<ScoreEntry> Entries(const std::string& sql, const SqlParams& params);

    SqlConnection& _c;
};

// "?, ?, ?" for n values.
std::string Placeholders(size_t n);

}  // namespace online
