#pragma once

#include <string>

namespace controller {

class DeviceLink;

// One connected controller device as the service knows it.
struct DeviceInfo {
    int deviceId = 0;
    std::string nickname;
    std::string uuid;  // empty for a guest
    DeviceLink* link = nullptr;

    bool IsGuest() const { return uuid.empty(); }
};

}  // namespace controller
