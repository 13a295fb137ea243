#pragma once

#include <optional>
#include <vector>

#include "controller/client/DeviceInfo.h"

namespace controller {

// The connected devices in the order they lead: the order they connected, except
// that a returning master goes first (MasterRule). The master controller is the
// first device still present, so it passes on to the next one when it leaves.
class DeviceRegistry {
  public:
    // False when the id is already present. `first` puts it before the others.
    bool Add(DeviceInfo device, bool first = false);
    // False when the id was not present.
    bool Remove(int deviceId);
    const DeviceInfo* Find(int deviceId) const;
    std::optional<int> Master() const;
    const std::vector<DeviceInfo>& Devices() const { return _devices; }

  private:
    std::vector<DeviceInfo> _devices;
};

}  // namespace controller
