/*
 * Keeps accounts, player values, best runs, friendships and console values in a database reached
 * through one SQLite connection. Opening a file goes from OpenFile through TryOpen, which makes
 * the connection, to Prepare, which checks the content and the schema version before it changes
 * anything. Their Opened result decides whether OpenFile moves the file aside and tries once more,
 * or gives up. From then on a store or read builds a short-lived statement on the shared _db,
 * binds its values, runs it and reports errors through Failed. WriteHighScore stays silent on
 * errors because it also runs inside the score queue's transaction.
 */
#include "controller/storage/SqliteStorage.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <system_error>
#include <utility>

#include "controller/storage/SqliteStatement.h"
#include "engine/core/Log.h"

namespace controller {
namespace {

// Version 1 of the schema. A later version adds a step that upgrades from the
// one before it.
constexpr const char* c_schemaV1 = R"sql(
BEGIN IMMEDIATE;
CREATE TABLE IF NOT EXISTS accounts (
  uuid TEXT PRIMARY KEY,
  nickname TEXT NOT NULL,
  country TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS persistent_values (
  uuid TEXT NOT NULL,
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  PRIMARY KEY (uuid, key)
);
CREATE TABLE IF NOT EXISTS high_scores (
  level_name TEXT NOT NULL,
  level_version TEXT NOT NULL,
  uuid TEXT NOT NULL,
  nickname TEXT NOT NULL,
  score REAL NOT NULL,
  score_text TEXT NOT NULL,
  data TEXT NOT NULL,
  stored_at INTEGER NOT NULL,
  achieved INTEGER NOT NULL,
  PRIMARY KEY (level_name, level_version, uuid)
);
CREATE TABLE IF NOT EXISTS friendships (
  uuid_a TEXT NOT NULL,
  uuid_b TEXT NOT NULL,
  PRIMARY KEY (uuid_a, uuid_b)
);
PRAGMA user_version = 1;
COMMIT;
)sql";

// SQLite's special name for a database without a file; it is gone once its connection closes.
constexpr const char* c_inMemory = ":memory:";

// The runs waiting for the online service (SqliteScoreQueue.cpp).
constexpr const char* c_scoreQueueTable = R"sql(
CREATE TABLE IF NOT EXISTS online_score_queue (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  level_name TEXT NOT NULL,
  level_version TEXT NOT NULL,
  uuid TEXT NOT NULL,
  nickname TEXT NOT NULL,
  score REAL NOT NULL,
  score_text TEXT NOT NULL,
  data TEXT NOT NULL,
  stored_at INTEGER NOT NULL
)
)sql";

// Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xff gives 11, SQLITE_CORRUPT. Only these two primary codes let OpenFile replace a file; a
// locked or unreadable one must not count as broken.
bool IsUnusableCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Creates a missing database file readable by the user only (SQLite gives its
// -wal and -shm files the same permissions).
void CreatePrivateFile(const std::filesystem::path& path) {
    // O_EXCL makes this fail for a file that exists, which so keeps its content and permissions.
    // Other failures are left for TryOpen to report. SQLite takes the empty file as a new, empty
    // database.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
    }
}

// Renames the file and its companions to "<file>.corrupt-<n>"; the new name, or
// none when the file could not be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path) {
    // Takes the first free number from 1 to 999: with ".corrupt-1" already there, the file becomes
    // ".corrupt-2". Earlier copies are kept, and when all the numbers are taken the answer is
    // none.
    std::error_code error;
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path aside = path;
        aside += ".corrupt-" + std::to_string(n);
        if (std::filesystem::exists(aside, error)) {
            continue;
        }
        std::filesystem::rename(path, aside, error);
        if (error) {
            return std::nullopt;
        }
        // The companions must go too: SQLite finds them by name, so a -wal left behind would be
        // taken for the log of the new database. They get the same number, so the moved set still
        // opens as one database.
        for (const char* suffix : {"-wal", "-shm"}) {
            std::filesystem::path companion = path;
            companion += suffix;
            if (std::filesystem::exists(companion, error)) {
                std::filesystem::path companionAside = aside;
                companionAside += suffix;
                std::filesystem::rename(companion, companionAside, error);
            }
        }
        return aside;
    }
    return std::nullopt;
}

}  // namespace

// Goes through the same preparation as a file, so both have the same tables. Null, with an error
// line, when that fails.
std::unique_ptr<SqliteStorage> SqliteStorage::OpenInMemory() {
    std::unique_ptr<SqliteStorage> storage;
    std::string error;
    if (TryOpen(c_inMemory, storage, error) != Opened::Ok) {
        engine::Log::Error("Storage could not be prepared in memory: " + error);
    }
    return storage;
}

std::unique_ptr<SqliteStorage> SqliteStorage::OpenFile(const std::filesystem::path& path) {
    std::string problem;
    std::unique_ptr<SqliteStorage> storage = OpenFile(path, problem);
    if (!storage) {
        engine::Log::Error(problem);
    }
    return storage;
}

std::unique_ptr<SqliteStorage> SqliteStorage::OpenFile(const std::filesystem::path& path,
                                                       std::string& problem) {
    // Has to come before TryOpen, since SQLite would otherwise create the file with its own
    // default permissions.
    CreatePrivateFile(path);
    std::unique_ptr<SqliteStorage> storage;
    std::string error;
    Opened opened = TryOpen(path.string(), storage, error);
    // Only Unusable moves the file. Failed covers cases such as a lock, missing rights or a newer
    // schema, where the data may be sound and has to stay in place. TryOpen has already closed its
    // connection here, so the rename does not happen under an open database.
    if (opened == Opened::Unusable) {
        std::optional<std::filesystem::path> aside = MoveAside(path);
        if (!aside) {
            problem = "Storage file " + path.string() + " is not a usable database (" + error +
                      ") and could not be moved aside";
            return nullptr;
        }
        engine::Log::Error("Storage file " + path.string() + " is not a usable database (" + error +
                           "); moved it aside to " + aside->string() + " and started an empty one");
        CreatePrivateFile(path);
        // Tried once more only: if the fresh file is refused too, the check below reports it and
        // nothing more is moved.
        opened = TryOpen(path.string(), storage, error);
    }
    if (opened != Opened::Ok) {
        problem = "Storage file " + path.string() + " could not be opened: " + error;
        return nullptr;
    }
    return storage;
}

SqliteStorage::Opened SqliteStorage::TryOpen(const std::string& path, std::unique_ptr<SqliteStorage>& storage,
                                             std::string& error) {
    // The caller's pointer is filled only on Ok, so after any other result it is null and `error`
    // says why.
    storage.reset();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails, and it holds the more
        // exact message. The text is copied before the close, which also accepts null.
        error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return IsUnusableCode(rc) ? Opened::Unusable : Opened::Failed;
    }
    // From here on the object owns the connection, so each return below that does not hand it over
    // closes it.
    std::unique_ptr<SqliteStorage> opened(new SqliteStorage(db));
    // SQLite falls back to reading only when the file is write-protected; stores
    // would then fail one by one, so refuse the file at once.
    if (sqlite3_db_readonly(db, "main") == 1) {
        error = "the file is read-only";
        return Opened::Failed;
    }
    const Opened result = opened->Prepare(error);
    if (result == Opened::Ok) {
        storage = std::move(opened);
    }
    return result;
}

SqliteStorage::Opened SqliteStorage::Prepare(std::string& error) {
    // Statements that meet another connection's lock keep trying for up to 1000 ms before they
    // fail as busy.
    sqlite3_busy_timeout(_db, 1000);
    // Reads the connection's last error, so it has to be called right after the failing statement,
    // before other SQLite calls replace it.
    auto failure = [&]() {
        error = sqlite3_errmsg(_db);
        return IsUnusableCode(sqlite3_extended_errcode(_db)) ? Opened::Unusable : Opened::Failed;
    };
    {
        // A sound database answers with the single row "ok"; otherwise the rows describe problems,
        // and the first one goes into the error. The block ends the statement, so its read is over
        // before the journal mode changes.
        SqliteStatement check(_db, "PRAGMA quick_check");
        if (!check.NextRow()) {
            return failure();
        }
        if (check.Text(0) != "ok") {
            error = "quick check: " + check.Text(0);
            return Opened::Unusable;
        }
    }
    int64_t version = 0;
    {
        // A database that never had its version set answers 0, which leads to the schema step
        // below.
        SqliteStatement read(_db, "PRAGMA user_version");
        if (!read.NextRow()) {
            return failure();
        }
        version = read.Int(0);
    }
    if (version > c_schemaVersion) {
        error = "written by a newer version of the game (schema " + std::to_string(version) +
                ", this one knows " + std::to_string(c_schemaVersion) + ")";
        return Opened::Failed;
    }
    // Only now is the file written to, so a newer one stays as it was. WAL keeps
    // readers and the writer apart; FULL syncs the log on every commit so a
    // confirmed write is on disk before the game hears about it.
    {
        SqliteStatement wal(_db, "PRAGMA journal_mode = WAL");
        SqliteStatement sync(_db, "PRAGMA synchronous = FULL");
        if (!wal.Run() || !sync.Run()) {
            return failure();
        }
    }
    // The script is one transaction with user_version set inside it, so a file has all the tables
    // and version 1, or neither. An interrupted first start therefore begins again from 0.
    if (version < 1) {
        char* message = nullptr;
        if (sqlite3_exec(_db, c_schemaV1, nullptr, nullptr, &message) != SQLITE_OK) {
            // The message is copied before it is freed, and the error is taken before the ROLLBACK
            // changes it.
            error = std::string("schema: ") + (message != nullptr ? message : sqlite3_errmsg(_db));
            sqlite3_free(message);
            // sqlite3_exec stops at the first failing statement, which can leave the script's
            // BEGIN open.
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
            return Opened::Failed;
        }
    }
    // Added to version 1 later; older builds of the game leave them alone.
    SqliteStatement console(
        _db, "CREATE TABLE IF NOT EXISTS console_values (key TEXT PRIMARY KEY, value TEXT NOT NULL)");
    if (!console.Run()) {
        return failure();
    }
    // AUTOINCREMENT keeps SQLite from reusing the id of a removed run, so a late
    // RemoveQueuedHighScore cannot hit a newer one.
    SqliteStatement queue(_db, c_scoreQueueTable);
    if (!queue.Run()) {
        return failure();
    }
    return Opened::Ok;
}

// SQLite refuses to close while statements are open. The methods keep theirs as locals, so none
// outlives its call; a statement stored in a member would have to be ended first.
SqliteStorage::~SqliteStorage() {
    sqlite3_close(_db);
}

// Returns false so that a store can end in `Run() || Failed(...)`. The text is the connection's
// last error, so call it before any further SQLite call.
bool SqliteStorage::Failed(const char* what) const {
    engine::Log::Error(std::string("Storage error in ") + what + ": " + sqlite3_errmsg(_db));
    return false;
}

// A known uuid keeps its row and gets the new nickname and country.
bool SqliteStorage::SaveAccount(const AccountRecord& account) {
    SqliteStatement statement(_db,
                              "INSERT INTO accounts (uuid, nickname, country) VALUES (?1, ?2, ?3) "
                              "ON CONFLICT (uuid) DO UPDATE SET nickname = excluded.nickname, "
                              "country = excluded.country");
    statement.Bind(1, account.uuid).Bind(2, account.nickname).Bind(3, account.countryCode);
    return statement.Run() || Failed("SaveAccount");
}

// None means either an unknown uuid or a read error; only the error is logged.
std::optional<AccountRecord> SqliteStorage::FindAccount(const std::string& uuid) {
    SqliteStatement statement(_db, "SELECT uuid, nickname, country FROM accounts WHERE uuid = ?1");
    statement.Bind(1, uuid);
    if (statement.NextRow()) {
        return AccountRecord{statement.Text(0), statement.Text(1), statement.Text(2)};
    }
    if (!statement.Ok()) {
        Failed("FindAccount");
    }
    return std::nullopt;
}

// Here a failure can be told from no data: a uuid without values gives an empty map, a read error
// gives none. A partly read map is dropped, so it cannot pass for the full set.
std::optional<Storage::Values> SqliteStorage::LoadValues(const std::string& uuid) {
    SqliteStatement statement(_db, "SELECT key, value FROM persistent_values WHERE uuid = ?1");
    statement.Bind(1, uuid);
    Values values;
    while (statement.NextRow()) {
        values[statement.Text(0)] = statement.Text(1);
    }
    if (!statement.Ok()) {
        Failed("LoadValues");
        return std::nullopt;
    }
    return values;
}

// The text is stored as it comes, without a check that it is JSON; a second store under the same
// uuid and key replaces the first.
bool SqliteStorage::StoreValue(const std::string& uuid, const std::string& key,
                               const std::string& valueJson) {
    SqliteStatement statement(_db,
                              "INSERT INTO persistent_values (uuid, key, value) VALUES (?1, ?2, ?3) "
                              "ON CONFLICT (uuid, key) DO UPDATE SET value = excluded.value");
    statement.Bind(1, uuid).Bind(2, key).Bind(3, valueJson);
    return statement.Run() || Failed("StoreValue");
}

// True means the write ran without error, not that the run became the best one.
bool SqliteStorage::StoreHighScore(const HighScoreRecord& record) {
    return WriteHighScore(record) || Failed("StoreHighScore");
}

// Inserts the account's first run on a list, and later replaces it only with a strictly higher
// score. The achieved number is one above the highest in the whole table. Say that is 7 and the
// account's best is 50: a run of 60 takes over the row with number 8, while 50 or 40 leaves the
// row as it was, nickname and number included. An equal score thus keeps its earlier place.
bool SqliteStorage::WriteHighScore(const HighScoreRecord& record) {
    SqliteStatement statement(
        _db,
        "INSERT INTO high_scores (level_name, level_version, uuid, nickname, score, score_text, data, "
        "stored_at, achieved) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, "
        "(SELECT COALESCE(MAX(achieved), 0) + 1 FROM high_scores)) "
        "ON CONFLICT (level_name, level_version, uuid) DO UPDATE SET nickname = excluded.nickname, "
        "score = excluded.score, score_text = excluded.score_text, data = excluded.data, "
        "stored_at = excluded.stored_at, achieved = excluded.achieved "
        "WHERE excluded.score > high_scores.score");
    statement.Bind(1, record.levelName)
        .Bind(2, record.levelVersion)
        .Bind(3, record.uuid)
        .Bind(4, record.nickname)
        .Bind(5, record.score)
        .Bind(6, record.scoreText)
        .Bind(7, record.dataJson)
        .Bind(8, record.storedAtMs != 0 ? record.storedAtMs : NowMs());
    return statement.Run();
}

// Best first; of two runs with score 90 and achieved numbers 3 and 5, the one with 3 leads. A list
// without runs gives an empty vector, and a read error is logged and gives the rows read before
// it.
std::vector<HighScoreRecord> SqliteStorage::HighScores(const std::string& levelName,
                                                       const std::string& levelVersion) {
    SqliteStatement statement(_db,
                              "SELECT level_name, level_version, uuid, nickname, score, score_text, data, "
                              "stored_at, achieved FROM high_scores WHERE level_name = ?1 AND "
                              "level_version = ?2 ORDER BY score DESC, achieved ASC");
    statement.Bind(1, levelName).Bind(2, levelVersion);
    std::vector<HighScoreRecord> records;
    while (statement.NextRow()) {
        records.push_back(HighScoreRecord{statement.Text(0), statement.Text(1), statement.Text(2),
                                          statement.Text(3), statement.Double(4), statement.Text(5),
                                          statement.Text(6), statement.Int(7), statement.Int(8)});
    }
    if (!statement.Ok()) {
        Failed("HighScores");
    }
    return records;
}

bool SqliteStorage::AddFriendship(const std::string& uuidA, const std::string& uuidB) {
    // Nobody is stored as their own friend, but asking for it is no error.
    if (uuidA == uuidB) {
        return true;
    }
    // The smaller uuid goes first, so a friendship has one row whichever way round it is given:
    // ("b", "a") and ("a", "b") both become ("a", "b"), and the primary key makes the second
    // insert a no-op.
    const auto& [first, second] = uuidA < uuidB ? std::pair(uuidA, uuidB) : std::pair(uuidB, uuidA);
    SqliteStatement statement(_db, "INSERT OR IGNORE INTO friendships (uuid_a, uuid_b) VALUES (?1, ?2)");
    statement.Bind(1, first).Bind(2, second);
    return statement.Run() || Failed("AddFriendship");
}

// The uuid may stand in either column, so both are searched: with the rows ("a", "b") and ("b",
// "c"), the friends of "b" are "a" and "c".
std::vector<std::string> SqliteStorage::Friends(const std::string& uuid) {
    SqliteStatement statement(_db,
                              "SELECT uuid_b FROM friendships WHERE uuid_a = ?1 UNION "
                              "SELECT uuid_a FROM friendships WHERE uuid_b = ?1");
    statement.Bind(1, uuid);
    std::vector<std::string> friends;
    while (statement.NextRow()) {
        friends.push_back(statement.Text(0));
    }
    if (!statement.Ok()) {
        Failed("Friends");
    }
    return friends;
}

// These values belong to the console and not to a player, hence the key alone identifies one.
bool SqliteStorage::StoreConsoleValue(const std::string& key, const std::string& value) {
    SqliteStatement statement(_db,
                              "INSERT INTO console_values (key, value) VALUES (?1, ?2) "
                              "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    statement.Bind(1, key).Bind(2, value);
    return statement.Run() || Failed("StoreConsoleValue");
}

// None for a key that was never stored and also after a read error, which is logged; a stored
// empty text comes back as an empty string.
std::optional<std::string> SqliteStorage::LoadConsoleValue(const std::string& key) {
    SqliteStatement statement(_db, "SELECT value FROM console_values WHERE key = ?1");
    statement.Bind(1, key);
    if (statement.NextRow()) {
        return statement.Text(0);
    }
    if (!statement.Ok()) {
        Failed("LoadConsoleValue");
    }
    return std::nullopt;
}

}  // namespace controller
