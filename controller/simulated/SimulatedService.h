#pragma once

#include <map>
#include <memory>
#include <string>

#include "controller/client/DeviceLink.h"
#include "controller/client/ServiceCore.h"
#include "controller/simulated/SimulatedDevice.h"

namespace controller {

// The controller service with in-process phones: tests, headless runs and bots
// connect devices here and act only through controller messages, as a person
// with a phone would. No advertisements are shown (a break completes at once
// with ad_was_shown false), the overlay is 0 pixels high and there are no server
// translations. Ready is announced on construction (delivered by the first
// dispatch). Main loop only.
class SimulatedService : public ServiceCore, private DeviceLink {
  public:
    static constexpr const char* c_readyCode = "simulated";

    SimulatedService(std::unique_ptr<Storage> storage, ServiceSettings settings);
    // In-memory storage and the environment's country.
    SimulatedService();
    ~SimulatedService() override;

    // A phone with an account (non-empty uuid) or a guest (empty uuid); returns its
    // device id. The game hears OnConnect at the next dispatch.
    int ConnectDevice(const std::string& nickname, const std::string& uuid = {});
    // The phone leaves; false when it is not connected.
    bool DisconnectDevice(int deviceId);

    // Sends {"element": element, "data": {"pressed": pressed}} from the phone.
    void SendControl(int deviceId, const std::string& element, bool pressed);
    // Sends any text from the phone (also malformed ones, to exercise the checks).
    void SendRaw(int deviceId, const std::string& text);

    // The phone's inbox (kept after it left); none for an id it never had.
    const SimulatedDevice* Device(int deviceId) const;
    // The last view the game told the phone to show; empty when none or unknown.
    std::string LastView(int deviceId) const;

  private:
    void Deliver(int deviceId, const std::string& text) override;

    std::map<int, SimulatedDevice> _phones;
};

}  // namespace controller
