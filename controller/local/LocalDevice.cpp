/*
 * Tracks what one local controller holds down and turns raw presses and releases into control
 * changes for the view last shown. _heldInputs maps each held input to the control it pressed, and
 * _heldControls counts the inputs per control, so a control goes down with its first input and up
 * with its last.
 */
#include "controller/local/LocalDevice.h"

#include <nlohmann/json.hpp>

#include "controller/local/LocalControlTable.h"
#include "engine/core/Log.h"

namespace controller {

void LocalDevice::Receive(const std::string& text) {
    const nlohmann::json message = nlohmann::json::parse(text, nullptr, false);
    if (!message.is_object()) {
        engine::Log::Error("Local controller " + std::to_string(_deviceId) +
                           " got a message that is not an object");
        return;
    }
    if (auto view = message.find("show_view_id"); view != message.end() && view->is_string()) {
        ShowView(view->get<std::string>());
    }
}

void LocalDevice::ShowView(std::string view) {
    if (view == _lastView) {
        return;
    }
    _lastView = std::move(view);
    // Held inputs stay listed with an empty control: a key held across the change sends nothing in
    // the new view until it is released and pressed again, and that release is silent.
    _heldControls.clear();
    for (auto& [input, control] : _heldInputs) {
        control.clear();
    }
}

std::optional<LocalDevice::Control> LocalDevice::Press(std::string_view input, LocalButton button) {
    // A repeated press of a held input must not count twice.
    if (_heldInputs.contains(input)) {
        return std::nullopt;
    }
    const std::optional<std::string_view> element = LocalControlTable::Element(_lastView, button);
    std::string control = element ? std::string(*element) : std::string();
    _heldInputs.emplace(std::string(input), control);
    // In view-21, Esc and then Enter raise button_unpause to 1 and 2, so only Esc reports a press.
    if (control.empty() || ++_heldControls[control] > 1) {
        return std::nullopt;
    }
    return Control{std::move(control), true};
}

std::optional<LocalDevice::Control> LocalDevice::Release(std::string_view input) {
    auto held = _heldInputs.find(input);
    if (held == _heldInputs.end()) {
        return std::nullopt;
    }
    std::string control = std::move(held->second);
    _heldInputs.erase(held);
    auto count = _heldControls.find(control);
    // An empty control is never counted, so its release ends here. With two inputs down, the first
    // release leaves 1 and reports nothing.
    if (count == _heldControls.end() || --count->second > 0) {
        return std::nullopt;
    }
    _heldControls.erase(count);
    return Control{std::move(control), false};
}

}  // namespace controller
