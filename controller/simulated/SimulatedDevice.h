#pragma once

#include <nlohmann/json.hpp>

#include <deque>
#include <string>

namespace controller {

// One simulated phone as the game sees it from the other end: its identity and
// what the game has sent it. Bots and tests read the page it shows from here.
class SimulatedDevice {
  public:
    // Messages kept per phone; older ones are forgotten (LastData keeps their values).
    static constexpr size_t c_keptMessages = 256;

    SimulatedDevice(int deviceId, std::string nickname, std::string uuid);

    int DeviceId() const { return _deviceId; }
    const std::string& Nickname() const { return _nickname; }
    const std::string& Uuid() const { return _uuid; }
    bool IsGuest() const { return _uuid.empty(); }
    bool IsConnected() const { return _connected; }
    void SetConnected(bool connected) { _connected = connected; }

    // The latest messages the game sent, oldest first.
    const std::deque<nlohmann::json>& Messages() const { return _messages; }
    // Every member the game has sent so far with its latest value (an object).
    const nlohmann::json& LastData() const { return _lastData; }
    // The last "show_view_id" ("view-5 blue master"); empty before any.
    const std::string& LastView() const { return _lastView; }
    // Its view id alone ("view-5").
    std::string LastViewId() const;
    // The view ends in " master".
    bool ShowsMaster() const;

    // Takes one message from the game; ignored once disconnected.
    void Receive(const std::string& text);

  private:
    int _deviceId;
    std::string _nickname;
    std::string _uuid;
    std::deque<nlohmann::json> _messages;
    nlohmann::json _lastData = nlohmann::json::object();
    std::string _lastView;
    bool _connected = true;
};

}  // namespace controller
