/*
 * Keeps open connections in arrival order and picks which to close when a cap is exceeded. Admit
 * only returns ids; the caller closes those connections.
 */
#include "controller/network/ConnectionBudget.h"

#include <algorithm>

namespace controller {

std::vector<uint64_t> ConnectionBudget::Admit(uint64_t id, const std::string& address) {
    _entries.push_back({id, address});
    std::vector<uint64_t> evicted;
    // Needs at least one matching entry, which both loop conditions guarantee.
    const auto evictOldest = [&](auto matches) {
        const auto oldest = std::find_if(_entries.begin(), _entries.end(), matches);
        evicted.push_back(oldest->id);
        _entries.erase(oldest);
    };
    // The address cap goes first, as its evictions may already bring the total under its cap. With
    // a cap of 2 and 1, 2 open from one address, admitting 3 evicts 1.
    while (CountFrom(address) > _maxPerAddress) {
        evictOldest([&](const Entry& entry) { return entry.address == address; });
    }
    while (_entries.size() > _maxTotal) {
        evictOldest([](const Entry&) { return true; });
    }
    return evicted;
}

bool ConnectionBudget::Release(uint64_t id) {
    return std::erase_if(_entries, [id](const Entry& entry) { return entry.id == id; }) > 0;
}

size_t ConnectionBudget::CountFrom(const std::string& address) const {
    return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(),
                                             [&](const Entry& entry) { return entry.address == address; }));
}

}  // namespace controller
