#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "online/server/storage/SqlConnection.h"

namespace online {

// A fixed number of open connections shared by the request threads. A request
// takes one for the length of its transaction; when all are busy it waits up to
// the acquire timeout and then fails (StorageError: the request is answered 503),
// so a stuck database never piles up threads without bound.
class ConnectionPool {
  public:
    using Factory = std::function<std::unique_ptr<SqlConnection>()>;

    // Opens `size` connections at once (throws StorageError when the first fails).
    ConnectionPool(Factory factory, size_t size, std::chrono::milliseconds acquireTimeout);

    class Lease {
      public:
        Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> connection)
            : _pool(&pool), _connection(std::move(connection)) {}
        Lease(Lease&& other) noexcept = default;
        Lease& operator=(Lease&&) = delete;
        ~Lease();
        SqlConnection& operator*() const { return *_connection; }
        SqlConnection* operator->() const { return _connection.get(); }

      private:
        ConnectionPool* _pool;
        std::unique_ptr<SqlConnection> _connection;
    };

    // A connection that is healthy (a lost one is opened again first).
    Lease Acquire();
    SqlDialect Dialect() const { return _dialect; }
    size_t Size() const { return _size; }

  private:
    void Return(std::unique_ptr<SqlConnection> connection);

    Factory _factory;
    size_t _size;
    std::chrono::milliseconds _acquireTimeout;
    SqlDialect _dialect;
    std::mutex _mutex;
    std::condition_variable _returned;
    std::vector<std::unique_ptr<SqlConnection>> _idle;
};

}  // namespace online
