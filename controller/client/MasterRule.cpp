/*
 * Remembers one account as master, apart from the device that leads the registry right now, and
 * when it last led. TakesBack is asked before an arriving device is registered, Update follows
 * once the registry has changed. Restore and SeenAt carry that memory from one run to the next.
 */
#include "controller/client/MasterRule.h"

#include <utility>

namespace controller {

void MasterRule::Restore(std::string uuid, Clock::time_point lastSeen) {
    _account = std::move(uuid);
    _present = false;
    _lastSeen = lastSeen;
}

bool MasterRule::TakesBack(const DeviceInfo& device, Clock::time_point now) const {
    return !device.IsGuest() && device.uuid == _account && !_present && now - _lastSeen <= c_returnWindow;
}

bool MasterRule::Update(const DeviceRegistry& devices, Clock::time_point now) {
    const std::optional<int> master = devices.Master();
    const DeviceInfo* leader = master ? devices.Find(*master) : nullptr;
    if (leader != nullptr && !_account.empty() && leader->uuid == _account) {
        const bool changed = !_present;
        _present = true;
        _lastSeen = now;
        return changed;
    }
    bool changed = false;
    if (_present) {
        _present = false;  // the master's device left: its window opens
        _lastSeen = now;
        changed = true;
    }
    // An absent master last seen at second 100 stays remembered through second 130; a change at
    // 131 hands the role to the present leader.
    if (_account.empty() || now - _lastSeen > c_returnWindow) {
        const std::string next = leader != nullptr ? leader->uuid : std::string();
        changed = changed || next != _account;
        _account = next;
        _present = !next.empty();
        _lastSeen = now;
    }
    return changed;
}

void MasterRule::SeenAt(Clock::time_point now) {
    if (_present) {
        _lastSeen = now;
    }
}

}  // namespace controller
