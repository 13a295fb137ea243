/*
 * Keeps the devices in one vector whose order is the order of leadership, so inserting at the
 * front or removing the first entry changes the master without further bookkeeping.
 */
#include "controller/client/DeviceRegistry.h"

#include <algorithm>
#include <utility>

namespace controller {

bool DeviceRegistry::Add(DeviceInfo device, bool first) {
    if (Find(device.deviceId) != nullptr) {
        return false;
    }
    _devices.insert(first ? _devices.begin() : _devices.end(), std::move(device));
    return true;
}

bool DeviceRegistry::Remove(int deviceId) {
    return std::erase_if(_devices, [deviceId](const DeviceInfo& d) { return d.deviceId == deviceId; }) > 0;
}

const DeviceInfo* DeviceRegistry::Find(int deviceId) const {
    auto it = std::find_if(_devices.begin(), _devices.end(),
                           [deviceId](const DeviceInfo& d) { return d.deviceId == deviceId; });
    // Points into the vector, so a later Add or Remove can leave it dangling.
    return it == _devices.end() ? nullptr : &*it;
}

std::optional<int> DeviceRegistry::Master() const {
    if (_devices.empty()) {
        return std::nullopt;
    }
    return _devices.front().deviceId;
}

}  // namespace controller
