#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "controller/storage/Storage.h"

struct sqlite3;

namespace controller {

// Storage in one SQLite database file, or in memory for tests. The file runs in
// WAL mode with synchronous=FULL, so a write that returned true is committed and
// survives a crash or power loss. Every value is a bound parameter.
//
// The schema carries its version in user_version. A file that is not a usable
// database (not SQLite, or failing its quick check) is moved aside as
// "<file>.corrupt-<n>" (with its -wal and -shm files), logged as an error, and an
// empty database takes its place. A file from a newer schema is left untouched and
// not opened.
class SqliteStorage : public Storage {
  public:
    static constexpr int c_schemaVersion = 1;

    // Opens (creating when needed, readable only by the user) the database file;
    // none, with an error log line, when that fails.
    static std::unique_ptr<SqliteStorage> OpenFile(const std::filesystem::path& path);
    // The same without the log line: none, with what went wrong in `problem`.
    static std::unique_ptr<SqliteStorage> OpenFile(const std::filesystem::path& path, std::string& problem);
    static std::unique_ptr<SqliteStorage> OpenInMemory();
    ~SqliteStorage() override;
    SqliteStorage(const SqliteStorage&) = delete;
    SqliteStorage& operator=(const SqliteStorage&) = delete;

    bool SaveAccount(const AccountRecord& account) override;
    std::optional<AccountRecord> FindAccount(const std::string& uuid) override;
    std::optional<Values> LoadValues(const std::string& uuid) override;
    bool StoreValue(const std::string& uuid, const std::string& key, const std::string& valueJson) override;
    bool StoreHighScore(const HighScoreRecord& record) override;
    std::vector<HighScoreRecord> HighScores(const std::string& levelName,
                                            const std::string& levelVersion) override;
    bool AddFriendship(const std::string& uuidA, const std::string& uuidB) override;
    std::vector<std::string> Friends(const std::string& uuid) override;
    std::optional<int64_t> StoreAndQueueHighScore(const HighScoreRecord& record) override;
    std::vector<QueuedHighScore> QueuedHighScores() override;
    bool RemoveQueuedHighScore(int64_t id) override;
    bool StoreConsoleValue(const std::string& key, const std::string& value) override;
    std::optional<std::string> LoadConsoleValue(const std::string& key) override;

  private:
    enum class Opened { Ok, Unusable, Failed };

    explicit SqliteStorage(sqlite3* db) : _db(db) {}
    static Opened TryOpen(const std::string& path, std::unique_ptr<SqliteStorage>& storage,
                          std::string& error);
    Opened Prepare(std::string& error);
    bool Failed(const char* what) const;
    // The high-score upsert without its error line (also inside a transaction).
    bool WriteHighScore(const HighScoreRecord& record);
    // One SQL text without values (BEGIN, COMMIT, ROLLBACK).
    bool Execute(const char* sql);

    // The wall-clock time stored with a record that names none.
    static int64_t NowMs();

    sqlite3* _db;
};

}  // namespace controller
