#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "online/server/storage/SqlConnection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace online {

// A connection to the service's SQLite file: WAL journal (readers never wait for
// the writer), synchronous=FULL (a commit that returned is on disk), foreign keys
// checked, and up to c_busyTimeoutMs of waiting for a lock another process holds.
class SqliteConnection : public SqlConnection {
  public:
    static constexpr int c_busyTimeoutMs = 15000;

    // Opens (and creates, readable by the owner only) the file; throws
    // StorageError when it cannot be used.
    explicit SqliteConnection(std::filesystem::path path);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    SqlDialect Dialect() const override { return SqlDialect::Sqlite; }
    SqlResult Exec(std::string_view sql, const SqlParams& params = {}) override;
    void ExecScript(std::string_view sql) override;
    bool Healthy() const override { return _db != nullptr; }
    void Reopen() override;

  private:
    void Open();
    void Close();
    sqlite3_stmt* Prepared(std::string_view sql);
    [[noreturn]] void Fail(const std::string& what) const;

    std::filesystem::path _path;
    sqlite3* _db = nullptr;
    std::map<std::string, sqlite3_stmt*, std::less<>> _statements;
};

}  // namespace online
