/*
 * Runs SQL on one SQLite file through a cache of prepared statements. Exec fetches the statement
 * from Prepared, binds the values, steps through the rows and copies them into an SqlResult, so
 * the result does not depend on the statement afterwards. ExecScript goes past the cache. Close
 * releases the statements together with the handle they belong to, and Reopen is Close followed by
 * Open.
 */
#include "online/server/storage/SqliteConnection.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include "online/server/storage/StorageError.h"

namespace online {
namespace {

// Creates a missing file readable by its owner only; SQLite gives its -wal and
// -shm files the same permissions.
void CreatePrivateFile(const std::filesystem::path& path) {
    // O_EXCL makes this fail when the file exists, leaving that file and its permissions as they
    // are. Failures are not reported here; the open that follows meets a file that is still
    // missing.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
    }
}

}  // namespace

SqliteConnection::SqliteConnection(std::filesystem::path path) : _path(std::move(path)) {
    Open();
}

SqliteConnection::~SqliteConnection() {
    Close();
}

void SqliteConnection::Open() {
    CreatePrivateFile(_path);
    // Without SQLITE_OPEN_CREATE, SQLite does not make a missing file itself with its default
    // permissions. NOMUTEX turns off SQLite's own locking of the connection, so two threads must
    // not use it at once.
    const int rc = sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can return a handle even when opening fails, and it holds the detailed message.
        // The text is copied before Close frees the handle.
        const std::string error = _db != nullptr ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
        Close();
        throw StorageError("cannot open the database file " + _path.string() + ": " + error);
    }
    // SQLite may open a file read-only when it cannot write to it, even though READWRITE was asked
    // for. Checking now reports this at opening instead of at the first write.
    if (sqlite3_db_readonly(_db, "main") == 1) {
        Close();
        throw StorageError("the database file " + _path.string() + " is read-only");
    }
    sqlite3_busy_timeout(_db, c_busyTimeoutMs);
    // Foreign key checks and the synchronous level belong to the connection, not the file, so they
    // are set again on each open.
    ExecScript("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;");
}

void SqliteConnection::Close() {
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones.
    for (auto& [sql, statement] : _statements) {
        sqlite3_finalize(statement);
    }
    _statements.clear();
    sqlite3_close(_db);
    // Null marks the connection as closed for Healthy and Exec, and makes a second Close harmless.
    _db = nullptr;
}

void SqliteConnection::Reopen() {
    Close();
    Open();
}

void SqliteConnection::Fail(const std::string& what) const {
    throw StorageError(what + ": " + (_db != nullptr ? sqlite3_errmsg(_db) : "no database"));
}

// The cache owns the returned statement, which stays valid until Close. The key is the exact SQL
// text, so each different number of placeholders in an IN list adds a statement.
sqlite3_stmt* SqliteConnection::Prepared(std::string_view sql) {
    if (auto it = _statements.find(sql); it != _statements.end()) {
        return it->second;
    }
    sqlite3_stmt* statement = nullptr;
    // The null tail argument means text after the first statement is ignored; several statements
    // need ExecScript.
    if (sqlite3_prepare_v3(_db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &statement, nullptr) != SQLITE_OK) {
        Fail("cannot prepare a statement");
    }
    _statements.emplace(std::string(sql), statement);
    return statement;
}

SqlResult SqliteConnection::Exec(std::string_view sql, const SqlParams& params) {
    if (_db == nullptr) {
        Fail("statement on a closed connection");
    }
    sqlite3_stmt* statement = Prepared(sql);
    // SQLite rejects binding to a statement that is still mid-run, so it is reset first. Reset
    // keeps the old values; clearing them makes a placeholder without a parameter NULL instead of
    // a leftover from the previous call.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    for (size_t i = 0; i < params.size(); ++i) {
        // SQLite numbers parameters from 1, so params[0] goes to index 1.
        const int index = static_cast<int>(i) + 1;
        const SqlValue& value = params[i];
        int rc = SQLITE_OK;
        if (value.IsInt()) {
            rc = sqlite3_bind_int64(statement, index, value.Int());
        } else if (value.IsDouble()) {
            rc = sqlite3_bind_double(statement, index, value.Double());
        } else if (value.IsText()) {
            const std::string& text = value.Text();
            // SQLITE_TRANSIENT makes SQLite copy the text, as the cached statement keeps its
            // bindings after the caller's values are gone.
            rc = sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
        } else {
            rc = sqlite3_bind_null(statement, index);
        }
        if (rc != SQLITE_OK) {
            Fail("cannot bind a value");
        }
    }
    SqlResult result;
    const int columns = sqlite3_column_count(statement);
    while (true) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) {
            break;
        }
        if (rc != SQLITE_ROW) {
            // Reset stops the failed statement and reports the same error again, so the message
            // Fail reads is still the right one.
            sqlite3_reset(statement);
            Fail("statement failed");
        }
        SqlRow row;
        row.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement, c)) {
                case SQLITE_INTEGER:
                    row.emplace_back(static_cast<int64_t>(sqlite3_column_int64(statement, c)));
                    break;
                case SQLITE_FLOAT:
                    row.emplace_back(sqlite3_column_double(statement, c));
                    break;
                case SQLITE_NULL:
                    row.emplace_back();
                    break;
                default: {
                    // The text is fetched before its size, because fetching may convert the value
                    // and change its length in bytes. Using the size keeps text with zero bytes in
                    // it whole. Blobs also take this branch.
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                    row.emplace_back(
                        std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, c))));
                    break;
                }
            }
        }
        result.rows.push_back(std::move(row));
    }
    sqlite3_reset(statement);
    return result;
}

void SqliteConnection::ExecScript(std::string_view sql) {
    // sqlite3_exec needs a terminated string, which a string_view does not promise.
    const std::string text(sql);
    char* error = nullptr;
    if (sqlite3_exec(_db, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied before sqlite3_free releases SQLite's buffer.
        const std::string message = error != nullptr ? error : "unknown error";
        sqlite3_free(error);
        throw StorageError("database script failed: " + message);
    }
}

}  // namespace online
