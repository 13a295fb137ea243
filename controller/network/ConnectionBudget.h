#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace controller {

// Caps how many connections of one kind (page requests, sockets waiting for
// their hello) are open, in all and per remote address. A newcomer that would
// go over a cap is let in and the oldest connection over that cap is named for
// closing instead, so whoever holds connections open can never lock out the
// phone that comes after them, and what they hold stays bounded.
class ConnectionBudget {
  public:
    ConnectionBudget(size_t maxTotal, size_t maxPerAddress)
        : _maxTotal(maxTotal), _maxPerAddress(maxPerAddress) {}

    // Counts connection `id` from `address`; returns the connections to close
    // (oldest first), no longer counted.
    std::vector<uint64_t> Admit(uint64_t id, const std::string& address);
    // Stops counting the connection (closed, or moved on); false when it was not counted.
    bool Release(uint64_t id);

    size_t Count() const { return _entries.size(); }
    size_t CountFrom(const std::string& address) const;

  private:
    struct Entry {
        uint64_t id;
        std::string address;
    };

    size_t _maxTotal;
    size_t _maxPerAddress;
    std::list<Entry> _entries;  // oldest first
};

}  // namespace controller
