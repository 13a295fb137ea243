#pragma once

#include <chrono>
#include <string>

#include "controller/client/DeviceInfo.h"
#include "controller/client/DeviceRegistry.h"

namespace controller {

// Who leads the menus. The master is the account that was master: when its
// device leaves (a page reload, a phone back from sleep, a restart of the game)
// and the same account comes back within c_returnWindow, it takes the role back.
// Meanwhile, and for good once the window has passed, the earliest connected
// device still present leads; a guest master leads only while it stays.
class MasterRule {
  public:
    using Clock = std::chrono::system_clock;
    static constexpr std::chrono::seconds c_returnWindow{30};

    // The master account of an earlier run and when it was last master.
    void Restore(std::string uuid, Clock::time_point lastSeen);
    // True when this arriving device takes the role back (it goes first).
    bool TakesBack(const DeviceInfo& device, Clock::time_point now) const;
    // Follows the registry after every change; true when what is remembered changed.
    bool Update(const DeviceRegistry& devices, Clock::time_point now);
    // The master is still here at `now` (the service ends): remember the time.
    void SeenAt(Clock::time_point now);

    const std::string& Account() const { return _account; }
    Clock::time_point LastSeen() const { return _lastSeen; }

  private:
    std::string _account;   // the master account; empty when a guest or nobody leads
    bool _present = false;  // its device leads right now
    Clock::time_point _lastSeen{};
};

}  // namespace controller
