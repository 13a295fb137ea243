#pragma once

#include <string>

namespace controller {

// A transport's way out to its devices (a phone's WebSocket, a simulated
// phone's inbox). Called on the main loop only; must outlive its devices.
class DeviceLink {
  public:
    virtual ~DeviceLink() = default;
    // One outgoing controller message as JSON text.
    virtual void Deliver(int deviceId, const std::string& text) = 0;
};

}  // namespace controller
