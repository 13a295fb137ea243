#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace controller {

// One prepared SQLite statement. Every value goes in as a bound parameter
// (numbered from 1), never as SQL text.
class SqliteStatement {
  public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool Ok() const { return _stmt != nullptr && _ok; }

    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& Bind(int index, double value);
    SqliteStatement& Bind(int index, int64_t value);

    // Steps once: true while a row is available. Errors set Ok() false.
    bool NextRow();
    // Runs to completion; true when it finished without error.
    bool Run();

    std::string Text(int column) const;
    double Double(int column) const;
    int64_t Int(int column) const;

    // The database's last error text.
    std::string Error() const;

  private:
    sqlite3* _db;
    sqlite3_stmt* _stmt = nullptr;
    bool _ok = true;
};

}  // namespace controller
