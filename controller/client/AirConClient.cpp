/*
 * Raises queued controller events on the main loop and turns each well-formed OnMessage into an
 * OnControl, through a subscription the client holds on its own event.
 */
#include "controller/client/AirConClient.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace controller {

// _controls is declared after OnMessage, so the event exists before the subscription is made and
// is destroyed after it.
AirConClient::AirConClient()
    : _controls(OnMessage.Subscribe(
          [this](int deviceId, const nlohmann::json& message) { RaiseControl(deviceId, message); })) {}

void AirConClient::RaiseControl(int deviceId, const nlohmann::json& message) {
    if (!message.is_object()) {
        return;
    }
    const auto element = message.find("element");
    const auto data = message.find("data");
    if (element == message.end() || !element->is_string() || data == message.end() || !data->is_object()) {
        return;
    }
    const auto pressed = data->find("pressed");
    if (pressed == data->end() || !pressed->is_boolean()) {
        return;
    }
    OnControl.Raise(deviceId, element->get<std::string>(), pressed->get<bool>());
}

size_t AirConClient::DispatchPendingEvents() {
    if (_dispatching) {
        engine::Log::Warning("Controller events dispatched from inside an event handler; ignored");
        return 0;
    }
    _dispatching = true;
    // Clears the flag on every way out, even when a handler throws; left set, it would make later
    // dispatches return 0.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{_dispatching};
    PollTransport();
    return _pending.RunPending();
}

}  // namespace controller
