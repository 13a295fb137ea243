#pragma once

#include <memory>
#include <string>

#include "controller/storage/Storage.h"

struct sqlite3;

namespace controller {

// Storage in one SQLite database file (or ":memory:" for tests). The file runs in
// WAL mode with synchronous=FULL, so a write that returned true survives a crash
// or power loss. Every value is a bound parameter.
class SqliteStorage : public Storage {
  public:
    static constexpr const char* c_inMemory = ":memory:";

    // Opens (creating when needed) the database and its tables; none, with an error
    // log line, when that fails.
    static std::unique_ptr<SqliteStorage> Open(const std::string& path);
    static std::unique_ptr<SqliteStorage> OpenInMemory() { return Open(c_inMemory); }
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

  private:
    explicit SqliteStorage(sqlite3* db) : _db(db) {}
    bool Execute(const char* sql);
    bool CreateSchema();
    bool Failed(const char* what) const;

    sqlite3* _db;
};

}  // namespace controller
