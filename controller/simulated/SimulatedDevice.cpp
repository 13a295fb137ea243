/*
 * Records what the game sends to one simulated phone. Receive parses each text once and updates
 * three views of it: the merged latest values, the last view shown and a bounded history.
 */
#include "controller/simulated/SimulatedDevice.h"

#include <utility>

#include "engine/core/Log.h"

namespace controller {

SimulatedDevice::SimulatedDevice(int deviceId, std::string nickname, std::string uuid)
    : _deviceId(deviceId), _nickname(std::move(nickname)), _uuid(std::move(uuid)) {}

std::string SimulatedDevice::LastViewId() const {
    // Without a blank, find returns npos and substr yields the whole text.
    return _lastView.substr(0, _lastView.find(' '));
}

bool SimulatedDevice::ShowsMaster() const {
    constexpr std::string_view c_master = " master";
    return _lastView.ends_with(c_master);
}

void SimulatedDevice::Receive(const std::string& text) {
    if (!_connected) {
        return;
    }
    // With exceptions turned off, broken JSON gives a discarded value, which the object test below
    // also catches.
    nlohmann::json message = nlohmann::json::parse(text, nullptr, false);
    if (!message.is_object()) {
        engine::Log::Error("Simulated device " + std::to_string(_deviceId) +
                           " got a message that is not an object");
        return;
    }
    for (const auto& [key, value] : message.items()) {
        _lastData[key] = value;
    }
    if (auto view = message.find("show_view_id"); view != message.end() && view->is_string()) {
        _lastView = view->get<std::string>();
    }
    // Moved last, since the merge and the view lookup above still read from message.
    _messages.push_back(std::move(message));
    if (_messages.size() > c_keptMessages) {
        _messages.pop_front();
    }
}

}  // namespace controller
