#include "controller/storage/SqliteStorage.h"

#include <sqlite3.h>

#include <chrono>
#include <utility>

#include "controller/storage/SqliteStatement.h"
#include "engine/core/Log.h"

namespace controller {
namespace {

constexpr const char* c_schema = R"sql(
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
)sql";

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

std::unique_ptr<SqliteStorage> SqliteStorage::Open(const std::string& path) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        engine::Log::Error("Storage could not be opened: " + path + " (" +
                           (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + ")");
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<SqliteStorage> storage(new SqliteStorage(db));
    sqlite3_busy_timeout(db, 1000);
    // WAL keeps readers and the writer apart; FULL syncs the log on every commit so
    // a confirmed write is on disk before the game hears about it.
    if (!storage->Execute("PRAGMA journal_mode = WAL") || !storage->Execute("PRAGMA synchronous = FULL") ||
        !storage->CreateSchema()) {
        engine::Log::Error("Storage could not be prepared: " + path);
        return nullptr;
    }
    return storage;
}

SqliteStorage::~SqliteStorage() {
    sqlite3_close(_db);
}

bool SqliteStorage::Execute(const char* sql) {
    SqliteStatement statement(_db, sql);
    return statement.Run() || Failed(sql);
}

bool SqliteStorage::CreateSchema() {
    char* error = nullptr;
    if (sqlite3_exec(_db, c_schema, nullptr, nullptr, &error) != SQLITE_OK) {
        engine::Log::Error(std::string("Storage schema error: ") + (error != nullptr ? error : "?"));
        sqlite3_free(error);
        return false;
    }
    return true;
}

bool SqliteStorage::Failed(const char* what) const {
    engine::Log::Error(std::string("Storage error in ") + what + ": " + sqlite3_errmsg(_db));
    return false;
}

bool SqliteStorage::SaveAccount(const AccountRecord& account) {
    SqliteStatement statement(_db,
                              "INSERT INTO accounts (uuid, nickname, country) VALUES (?1, ?2, ?3) "
                              "ON CONFLICT (uuid) DO UPDATE SET nickname = excluded.nickname, "
                              "country = excluded.country");
    statement.Bind(1, account.uuid).Bind(2, account.nickname).Bind(3, account.countryCode);
    return statement.Run() || Failed("SaveAccount");
}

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

bool SqliteStorage::StoreValue(const std::string& uuid, const std::string& key,
                               const std::string& valueJson) {
    SqliteStatement statement(_db,
                              "INSERT INTO persistent_values (uuid, key, value) VALUES (?1, ?2, ?3) "
                              "ON CONFLICT (uuid, key) DO UPDATE SET value = excluded.value");
    statement.Bind(1, uuid).Bind(2, key).Bind(3, valueJson);
    return statement.Run() || Failed("StoreValue");
}

bool SqliteStorage::StoreHighScore(const HighScoreRecord& record) {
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
    return statement.Run() || Failed("StoreHighScore");
}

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
    if (uuidA == uuidB) {
        return true;
    }
    const auto& [first, second] = uuidA < uuidB ? std::pair(uuidA, uuidB) : std::pair(uuidB, uuidA);
    SqliteStatement statement(_db, "INSERT OR IGNORE INTO friendships (uuid_a, uuid_b) VALUES (?1, ?2)");
    statement.Bind(1, first).Bind(2, second);
    return statement.Run() || Failed("AddFriendship");
}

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

}  // namespace controller
