#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace controller {

// What one simulated phone has received from the game.
class SimulatedDevice {
  public:
    SimulatedDevice(int deviceId, std::string nickname, std::string uuid);

    int DeviceId() const { return _deviceId; }
    const std::string& Nickname() const { return _nickname; }
    const std::string& Uuid() const { return _uuid; }
    bool IsGuest() const { return _uuid.empty(); }
    bool IsConnected() const { return _connected; }
    void SetConnected(bool connected) { _connected = connected; }

    // Every message the game sent, oldest first.
    const std::vector<nlohmann::json>& Messages() const { return _messages; }
    // The last "show_view_id" the game sent ("view-5 blue master"); empty before any.
    const std::string& LastView() const { return _lastView; }
    void ClearMessages() { _messages.clear(); }

    // Takes one message from the game; ignored once disconnected.
    void Receive(const std::string& text);

  private:
    int _deviceId;
    std::string _nickname;
    std::string _uuid;
    std::vector<nlohmann::json> _messages;
    std::string _lastView;
    bool _connected = true;
};

}  // namespace controller
