#include "online/server/storage/ConnectionPool.h"

#include "online/server/storage/StorageError.h"

namespace online {

ConnectionPool::ConnectionPool(Factory factory, size_t size, std::chrono::milliseconds acquireTimeout)
    : _factory(std::move(factory)), _size(std::max<size_t>(size, 1)), _acquireTimeout(acquireTimeout) {
    for (size_t i = 0; i < _size; ++i) {
        _idle.push_back(_factory());
    }
    _dialect = _idle.front()->Dialect();
}

ConnectionPool::Lease::~Lease() {
    if (_connection) {
        _pool->Return(std::move(_connection));
    }
}

ConnectionPool::Lease ConnectionPool::Acquire() {
    std::unique_ptr<SqlConnection> connection;
    {
        std::unique_lock lock(_mutex);
        if (!_returned.wait_for(lock, _acquireTimeout, [this] { return !_idle.empty(); })) {
            throw StorageError("every database connection stayed busy");
        }
        connection = std::move(_idle.back());
        _idle.pop_back();
    }
    Lease lease(*this, std::move(connection));
    if (!lease->Healthy()) {
        lease->Reopen();  // throws while the database stays away; the lease goes back either way
    }
    return lease;
}

void ConnectionPool::Return(std::unique_ptr<SqlConnection> connection) {
    {
        std::lock_guard lock(_mutex);
        _idle.push_back(std::move(connection));
    }
    _returned.notify_one();
}

}  // namespace online
