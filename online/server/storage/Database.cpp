#include "online/server/storage/Database.h"

#include <chrono>

#include "online/server/storage/PostgresConnection.h"
#include "online/server/storage/SqliteConnection.h"
#include "online/server/storage/StorageError.h"

namespace online {
namespace {

constexpr std::chrono::milliseconds c_acquireTimeout{5000};
// Longer than a request may take: a writer that waits this long meets a database
// that is not keeping up, and its request is answered 503.
constexpr std::chrono::milliseconds c_writerTurnTimeout{15000};

}  // namespace

Database::Database(DatabaseUrl url, ConnectionPool::Factory factory, size_t poolSize)
    : _url(std::move(url)), _pool(std::move(factory), poolSize, c_acquireTimeout) {}

std::unique_ptr<Database> Database::Open(const DatabaseUrl& url, size_t poolSize) {
    ConnectionPool::Factory factory;
    if (url.kind == DatabaseUrl::Kind::Sqlite) {
        factory = [path = url.target] { return std::make_unique<SqliteConnection>(path); };
    } else {
        factory = [conninfo = url.target] { return std::make_unique<PostgresConnection>(conninfo); };
    }
    return std::unique_ptr<Database>(new Database(url, std::move(factory), poolSize));
}

std::unique_lock<std::timed_mutex> Database::WriterTurn(Kind kind) {
    if (kind != Kind::Write || Dialect() != SqlDialect::Sqlite) {
        return {};
    }
    std::unique_lock<std::timed_mutex> turn(_writer, c_writerTurnTimeout);
    if (!turn.owns_lock()) {
        throw StorageError("the database took too long to take writes");
    }
    return turn;
}

void Database::Begin(SqlConnection& connection, Kind kind) {
    if (connection.Dialect() == SqlDialect::Sqlite) {
        // A writer takes the write lock at once, so two writers never deadlock
        // upgrading their read locks; readers read one snapshot.
        connection.Exec(kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN");
    } else {
        connection.Exec(kind == Kind::Write ? "BEGIN" : "BEGIN READ ONLY");
    }
}

void Database::RollBack(SqlConnection& connection) noexcept {
    try {
        if (connection.Healthy()) {
            connection.Exec("ROLLBACK");
        }
    } catch (const StorageError&) {
        // The transaction is gone with the connection; it is opened again before reuse.
    }
}

}  // namespace online
