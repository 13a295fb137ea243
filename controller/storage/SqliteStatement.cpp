/*
 * Carries one SQL statement from prepare to finalize and folds errors from preparing, binding and
 * stepping into one flag that never recovers. After a failure, further Bind and NextRow calls do
 * nothing, so a caller can chain binds, step through the rows and check Ok() once at the end.
 */
#include "controller/storage/SqliteStatement.h"

#include <sqlite3.h>

namespace controller {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : _db(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &_stmt, nullptr) != SQLITE_OK) {
        _stmt = nullptr;
        _ok = false;
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(_stmt);
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's text may be gone before the
    // first step.
    if (Ok() && sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()),
                                  SQLITE_TRANSIENT) != SQLITE_OK) {
        _ok = false;
    }
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double value) {
    if (Ok() && sqlite3_bind_double(_stmt, index, value) != SQLITE_OK) {
        _ok = false;
    }
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
    if (Ok() && sqlite3_bind_int64(_stmt, index, value) != SQLITE_OK) {
        _ok = false;
    }
    return *this;
}

bool SqliteStatement::NextRow() {
    if (!Ok()) {
        return false;
    }
    const int rc = sqlite3_step(_stmt);
    if (rc == SQLITE_ROW) {
        return true;
    }
    // False has two meanings, rows used up or an error; only Ok() tells them apart.
    if (rc != SQLITE_DONE) {
        _ok = false;
    }
    return false;
}

bool SqliteStatement::Run() {
    while (NextRow()) {
    }
    return Ok();
}

std::string SqliteStatement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
    // A NULL column reads as an empty string.
    if (text == nullptr) {
        return {};
    }
    // The byte count keeps embedded zero bytes, and is asked for after the text because fetching
    // the text may convert the value.
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(_stmt, column)));
}

double SqliteStatement::Double(int column) const {
    return sqlite3_column_double(_stmt, column);
}

int64_t SqliteStatement::Int(int column) const {
    return sqlite3_column_int64(_stmt, column);
}

std::string SqliteStatement::Error() const {
    return sqlite3_errmsg(_db);
}

}  // namespace controller
