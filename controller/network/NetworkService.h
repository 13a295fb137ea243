#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "controller/client/DeviceLink.h"
#include "controller/client/ServiceCore.h"
#include "controller/network/JoinCode.h"
#include "controller/network/NetworkServer.h"
#include "controller/network/PhoneListener.h"

namespace controller {

// The controller service for real phones: friends open the controller page the
// game serves on the local network and play with it. Accounts, persistent data
// and high scores live in the same storage as for every other service
// (ServiceCore); this class only carries the devices over the phone server.
//
// The server's threads report phones into ServiceCore's queue; the game hears
// about them when its main loop dispatches. Ready is announced once the server
// listens. No advertisements (a break completes at once, nothing shown), no
// overlay, no server translations.
class NetworkService : public ServiceCore, private DeviceLink, private PhoneListener {
  public:
    static constexpr const char* c_readyCode = "network";

    NetworkService(std::unique_ptr<Storage> storage, ServiceSettings settings,
                   NetworkServerSettings serverSettings);
    ~NetworkService() override;

    // Starts listening and announces ready; false (logged) when the address
    // cannot be bound.
    bool Start();
    void Stop();
    bool IsRunning() const { return _server.IsRunning(); }

    // The bound port (the real one when 0 was asked for); 0 when not running.
    int Port() const { return _server.Port(); }
    // The address phones open and its QR code, for the title screen.
    JoinCode GetJoinCode() const { return JoinCode::For(_server.Url()); }

  private:
    static NetworkServerSettings WithMessageLimit(NetworkServerSettings server,
                                                  const ServiceSettings& service);

    // DeviceLink (main loop)
    void Deliver(int deviceId, const std::string& text) override;
    // PhoneListener (server threads)
    int PhoneJoined(const std::string& nickname, const std::string& uuid) override;
    void PhoneSent(int deviceId, std::string_view text) override;
    void PhoneLeft(int deviceId) override;

    NetworkServer _server;
    bool _announced = false;
};

}  // namespace controller
