#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/client/DeviceLink.h"
#include "controller/client/ServiceCore.h"
#include "controller/simulated/SimulatedDevice.h"

namespace controller {

// The controller service with in-process phones: tests, headless runs and bots
// connect devices here and act only through controller messages, as a person
// with a phone would. No advertisements are shown (a break completes at once
// with ad_was_shown false), the overlay is 0 pixels high, and translations come
// from ServiceSettings::translationsFile (none without one). Ready is announced on
// construction and delivered by the first dispatch. Main loop only.
//
// Like a real phone, an account phone holds a secret token and its uuid is
// derived from it (AccountToken), so the same token always comes back as the
// same player.
class SimulatedService : public ServiceCore, private DeviceLink {
  public:
    static constexpr const char* c_readyCode = "simulated";

    SimulatedService(std::unique_ptr<Storage> storage, ServiceSettings settings);
    // In-memory storage and the environment's country.
    SimulatedService();
    ~SimulatedService() override;

    // A guest phone; returns its device id. The game hears OnConnect at the next
    // dispatch.
    int ConnectGuest(const std::string& nickname);
    // An account phone with its token (64 lower-case hex digits); none, with an
    // error log line, for a malformed token.
    std::optional<int> ConnectAccount(const std::string& nickname, const std::string& token);
    // A fixed, well-formed token for bot or test number `index` (the same player
    // on every run).
    static std::string BotToken(int index);
    // The phone leaves; false when it is not connected.
    bool Disconnect(int deviceId);
    // The phone comes back (leaving first if it is still connected) as the same
    // player under a new device id; none for an id it never had.
    std::optional<int> Reconnect(int deviceId);

    // {"element": element, "data": {"pressed": pressed}} from the phone; false when
    // it is not connected.
    bool SendControl(int deviceId, const std::string& element, bool pressed);
    bool Press(int deviceId, const std::string& element) { return SendControl(deviceId, element, true); }
    bool Release(int deviceId, const std::string& element) { return SendControl(deviceId, element, false); }
    // Any text from the phone (also malformed ones, to exercise the checks).
    bool SendRaw(int deviceId, const std::string& text);

    // The phone (kept after it left); none for an id it never had.
    const SimulatedDevice* Device(int deviceId) const;
    // The last view the game told the phone to show; empty when none or unknown.
    std::string LastView(int deviceId) const;
    // The phones that are connected, in the order they connected.
    std::vector<int> ConnectedDevices() const;

  private:
    void Deliver(int deviceId, const std::string& text) override;
    int Connect(const std::string& nickname, const std::string& uuid);
    SimulatedDevice* Connected(int deviceId);

    std::map<int, SimulatedDevice> _phones;
};

}  // namespace controller
