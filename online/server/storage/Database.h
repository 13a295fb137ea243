#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "online/server/storage/ConnectionPool.h"
#include "online/server/storage/DatabaseUrl.h"

namespace online {

// The service's database: a pool of connections of one dialect and
// transactions over them. Run(kind, work) hands `work` a connection inside a
// transaction that commits when work returns and rolls back when it throws; a
// write that returned is committed (and durable: SQLite syncs every commit,
// PostgreSQL confirms after its log is flushed).
class Database {
  public:
    enum class Kind { Read, Write };

    // Opens the pool for the URL; throws StorageError.
    static std::unique_ptr<Database> Open(const DatabaseUrl& url, size_t poolSize);

    SqlDialect Dialect() const { return _pool.Dialect(); }
    const DatabaseUrl& Url() const { return _url; }

    template <class Work>
    auto Run(Kind kind, Work&& work) {
        std::unique_lock<std::timed_mutex> writing = WriterTurn(kind);
        ConnectionPool::Lease connection = _pool.Acquire();
        Begin(*connection, kind);
        try {
            if constexpr (std::is_void_v<decltype(work(*connection))>) {
                work(*connection);
                connection->Exec("COMMIT");
            } else {
                auto result = work(*connection);
                connection->Exec("COMMIT");
                return result;
            }
        } catch (...) {
            RollBack(*connection);
            throw;
        }
    }

  private:
    Database(DatabaseUrl url, ConnectionPool::Factory factory, size_t poolSize);
    // SQLite has one writer at a time: writers queue here, in turn, instead of
    // polling for the file's write lock while holding a connection readers need.
    // No wait for PostgreSQL, whose writers run side by side.
    std::unique_lock<std::timed_mutex> WriterTurn(Kind kind);
    static void Begin(SqlConnection& connection, Kind kind);
    static void RollBack(SqlConnection& connection) noexcept;

    DatabaseUrl _url;
    ConnectionPool _pool;
    std::timed_mutex _writer;
};

}  // namespace online
