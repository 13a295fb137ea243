// The runs of this console waiting for the online service: a table beside the
// high scores, written in the same transaction as the run's local store, so a
// run the game was told is stored is also queued, even if the game stops at once.

#include <sqlite3.h>

#include <chrono>

#include "controller/storage/SqliteStatement.h"
#include "controller/storage/SqliteStorage.h"
#include "engine/core/Log.h"

namespace controller {

// Counted in milliseconds since 1970, the unit of stored_at in both tables. It follows the system
// clock, so it can jump when the clock is set.
int64_t SqliteStorage::NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool SqliteStorage::Execute(const char* sql) {
    return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<int64_t> SqliteStorage::StoreAndQueueHighScore(const HighScoreRecord& record) {
    HighScoreRecord stamped = record;
    // Stamped once, before both writes, so the high score and the queued run carry the same time.
    if (stamped.storedAtMs == 0) {
        stamped.storedAtMs = NowMs();
    }
    // IMMEDIATE takes the write lock now, so a competing writer shows up here and not halfway
    // through the two inserts.
    if (!Execute("BEGIN IMMEDIATE")) {
        Failed("StoreAndQueueHighScore");
        return std::nullopt;
    }
    SqliteStatement queue(_db,
                          "INSERT INTO online_score_queue (level_name, level_version, uuid, nickname, score, "
                          "score_text, data, stored_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    queue.Bind(1, stamped.levelName)
        .Bind(2, stamped.levelVersion)
        .Bind(3, stamped.uuid)
        .Bind(4, stamped.nickname)
        .Bind(5, stamped.score)
        .Bind(6, stamped.scoreText)
        .Bind(7, stamped.dataJson)
        .Bind(8, stamped.storedAtMs);
    // WriteHighScore also succeeds when the run does not beat the stored best; such a run is still
    // queued.
    if (!WriteHighScore(stamped) || !queue.Run()) {
        // Logged before the rollback, which would replace the connection's last error text.
        Failed("StoreAndQueueHighScore");
        Execute("ROLLBACK");
        return std::nullopt;
    }
    // The queue insert has to be the last one before this call, else the id would be that of a
    // high_scores row.
    const int64_t id = sqlite3_last_insert_rowid(_db);
    if (!Execute("COMMIT")) {
        Failed("StoreAndQueueHighScore");
        // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
        Execute("ROLLBACK");
        return std::nullopt;
    }
    return id;
}

// Oldest first by id. The queue holds no achieved number, so achievedOrder is 0; after a read
// error the rows read so far are returned.
std::vector<QueuedHighScore> SqliteStorage::QueuedHighScores() {
    SqliteStatement statement(
        _db,
        "SELECT id, level_name, level_version, uuid, nickname, score, score_text, data, "
        "stored_at FROM online_score_queue ORDER BY id");
    std::vector<QueuedHighScore> queued;
    while (statement.NextRow()) {
        queued.push_back(
            {statement.Int(0), HighScoreRecord{statement.Text(1), statement.Text(2), statement.Text(3),
                                               statement.Text(4), statement.Double(5), statement.Text(6),
                                               statement.Text(7), statement.Int(8), 0}});
    }
    if (!statement.Ok()) {
        Failed("QueuedHighScores");
    }
    return queued;
}

// An id that is no longer queued deletes nothing and still counts as success.
bool SqliteStorage::RemoveQueuedHighScore(int64_t id) {
    SqliteStatement statement(_db, "DELETE FROM online_score_queue WHERE id = ?1");
    statement.Bind(1, id);
    return statement.Run() || Failed("RemoveQueuedHighScore");
}

}  // namespace controller
