/*
 * Keeps the best run of each account on each board and hands out stored payloads. Store does its
 * work in one write call on the database: it finds or makes the board, tries an upsert that only a
 * higher score can win, then reads the entry back through ScoreRows. Board ids are cached in
 * _boards, which requests share under _boardsMutex; the cache is filled only after the write call
 * has returned.
 */
#include "online/server/storage/ScoreStore.h"

#include "online/server/storage/ScoreRows.h"
#include "online/server/storage/StorageError.h"
#include "online/server/storage/WallClock.h"

namespace online {
namespace {

// The next value of the store order; precedence is its negation, so later runs
// sort after earlier ones of the same score.
int64_t NextOrder(SqlConnection& c) {
    if (c.Dialect() == SqlDialect::Postgres) {
        // A PostgreSQL sequence does not take back numbers on a rollback, so gaps appear. They do
        // no harm, as only the order counts.
        return c.Exec("SELECT nextval('score_order')").Row().at(0).Int();
    }
    // SQLite has one writer at a time, so the counter row is never contended.
    return c.Exec("UPDATE counters SET value = value + 1 WHERE name = 'score_order' RETURNING value")
        .Row()
        .at(0)
        .Int();
}

}  // namespace

// Must run inside the write transaction, since it may insert the board.
int64_t ScoreStore::BoardIdFor(SqlConnection& c, const BoardKey& board) {
    const std::pair<std::string, std::string> key{board.levelName, board.levelVersion};
    {
        // The lock covers just the lookup, so other requests do not wait for the map while this
        // one queries the database.
        std::lock_guard lock(_boardsMutex);
        if (auto it = _boards.find(key); it != _boards.end()) {
            return it->second;
        }
    }
    ScoreRows rows(c);
    std::optional<int64_t> id = rows.BoardId(board);
    if (!id) {
        // Another transaction may make the same board between the lookup and this insert. DO
        // NOTHING turns that into no error, and the second lookup fetches the id whoever made the
        // row.
        c.Exec(
            "INSERT INTO boards (level_name, level_version) VALUES (?, ?) "
            "ON CONFLICT (level_name, level_version) DO NOTHING",
            {board.levelName, board.levelVersion});
        id = rows.BoardId(board);
    }
    if (!id) {
        throw StorageError("the board could not be made");
    }
    // Remembered only once the transaction that may have made it committed.
    return *id;
}

StoreOutcome ScoreStore::Store(const ScoreSubmission& run, const AccountRecord& account) {
    int64_t boardId = 0;
    StoreOutcome outcome = _database.Run(Database::Kind::Write, [&](SqlConnection& c) {
        boardId = BoardIdFor(c, run.board);
        // NextOrder runs before the insert, so a number is used up even when the run loses. Orders
        // 7 and 8 become precedences -7 and -8, and on equal scores -7 sorts first. When the WHERE
        // rejects an update, RETURNING yields no row, and that is how a run that did not improve
        // is told apart.
        const SqlResult written = c.Exec(
            "INSERT INTO scores (board_id, account_id, score, precedence, country, nickname, score_text, "
            "stored_at, data) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) "
            "ON CONFLICT (board_id, account_id) DO UPDATE SET score = excluded.score, "
            "precedence = excluded.precedence, country = excluded.country, nickname = excluded.nickname, "
            "score_text = excluded.score_text, stored_at = excluded.stored_at, data = excluded.data "
            "WHERE excluded.score > scores.score RETURNING id",
            {boardId, account.id, run.score, -NextOrder(c), account.country, account.nickname, run.scoreText,
             WallClockMs(), run.dataJson});
        // Read back in the same transaction, because a losing run returns nothing above and the
        // caller still needs the entry that stayed.
        std::optional<ScoreEntry> entry = ScoreRows(c).EntryOf(boardId, account.id);
        if (!entry) {
            throw StorageError("the stored entry could not be read back");
        }
        return StoreOutcome{!written.Empty(), *entry};
    });
    // An exception from Run skips this, so an id from a failed write is not cached. If another
    // request has added the board already, emplace leaves its entry alone.
    std::lock_guard lock(_boardsMutex);
    _boards.emplace(std::pair{run.board.levelName, run.board.levelVersion}, boardId);
    return outcome;
}

std::optional<std::string> ScoreStore::DataOf(int64_t entryId) {
    return _database.Run(Database::Kind::Read, [&](SqlConnection& c) -> std::optional<std::string> {
        // An unknown id gives an empty map rather than an error.
        std::map<int64_t, std::string> data = ScoreRows(c).Data({entryId});
        if (data.empty()) {
            return std::nullopt;
        }
        return std::move(data.begin()->second);
    });
}

}  // namespace online
