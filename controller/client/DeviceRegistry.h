#pragma once

#include <optional>
#include <vector>

#include "controller/client/DeviceInfo.h"

namespace controller {

// The connected devices in the order they connected. The master controller is
// the earliest connected device still present, so it passes on to the next one
// when it leaves.
class DeviceRegistry {
  public:
    // False when the id is already present.
    bool Add(DeviceInfo device);
    // False when the id was not present.
    bool Remove(int deviceId);
    const DeviceInfo* Find(int deviceId) const;
    std::optional<int> Master() const;
    const std::vector<DeviceInfo>& Devices() const { return _devices; }

  private:
    std::vector<DeviceInfo> _devices;
};

}  // namespace controller
