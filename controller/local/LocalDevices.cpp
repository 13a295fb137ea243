/*
 * Turns key and pad events into service traffic for local players. Input finds the binding, lets
 * an unknown source join if the press allows it, and passes the press or release to that source's
 * LocalDevice; a resulting control goes to the service as JSON. In the other direction the service
 * calls Deliver, which hands the text to the device with that id. Both paths share the map of
 * joined sources, and an entry lasts from Join until Remove or destruction.
 */
#include "controller/local/LocalDevices.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "controller/local/KeyHelp.h"
#include "controller/local/LocalAccounts.h"
#include "controller/local/LocalBindings.h"
#include "controller/network/AccountToken.h"

namespace controller {

LocalDevices::LocalDevices(ServiceCore& service) : _service(service) {}

LocalDevices::~LocalDevices() {
    for (const auto& [source, joined] : _joined) {
        _service.ReportDisconnect(joined.device.DeviceId());
    }
}

std::string LocalDevices::AccountTokenFor(LocalLayout layout, int number) {
    return LocalAccounts::TokenFor(layout, number);
}

int LocalDevices::FreeNumber(LocalLayout layout) const {
    // Numbers freed by a removed pad are used again: with pads 1 and 3 joined, the next one gets
    // 2. The search ends because only finitely many sources are joined.
    for (int number = 1;; ++number) {
        const bool taken = std::any_of(_joined.begin(), _joined.end(), [&](const auto& entry) {
            return entry.first.layout == layout && entry.second.number == number;
        });
        if (!taken) {
            return number;
        }
    }
}

LocalDevices::Entry& LocalDevices::Join(LocalSource source) {
    // The number is picked before the new entry is in the map, so the source does not count
    // against itself. It decides both the nickname and the account.
    const int number = source.layout == LocalLayout::Gamepad ? FreeNumber(source.layout) : 1;
    std::string nickname(KeyHelp::LayoutName(source.layout));
    if (source.layout == LocalLayout::Gamepad) {
        nickname += " " + std::to_string(number);
    }
    const std::string uuid = AccountToken::DeriveUuid(AccountTokenFor(source.layout, number));
    const int deviceId = _service.ReportConnect(*this, std::move(nickname), uuid);
    return _joined.emplace(source, Entry{LocalDevice(deviceId), number}).first->second;
}

void LocalDevices::Input(LocalSource source, std::string_view input, bool down) {
    const LocalBindings::Binding* binding = LocalBindings::Find(source.layout, input);
    if (binding == nullptr) {
        return;
    }
    auto found = _joined.find(source);
    // Only a press that may join creates a device. A release or a stick movement from an unjoined
    // source is dropped, while the stick works normally once its pad has joined.
    if (found == _joined.end() && !(down && binding->joins)) {
        return;
    }
    Entry& joined = found != _joined.end() ? found->second : Join(source);
    LocalDevice& device = joined.device;
    const std::optional<LocalDevice::Control> control =
        down ? device.Press(input, binding->button) : device.Release(input);
    // No control means there is nothing to send, for example because another held input still
    // holds the same control.
    if (!control) {
        return;
    }
    // The double braces around "pressed" make `data` an object; a single pair would make it an
    // array. Right Ctrl pressed in "view-5" gives
    // {"data":{"pressed":true},"element":"button_jump"}.
    const nlohmann::json message = {{"element", control->element}, {"data", {{"pressed", control->pressed}}}};
    _service.ReportMessage(device.DeviceId(), message.dump());
}

void LocalDevices::Remove(LocalSource source) {
    auto found = _joined.find(source);
    if (found == _joined.end()) {
        return;
    }
    // The device id lives in the entry, so the report comes before the erase.
    _service.ReportDisconnect(found->second.device.DeviceId());
    _joined.erase(found);
}

std::optional<int> LocalDevices::DeviceId(LocalSource source) const {
    auto found = _joined.find(source);
    return found != _joined.end() ? std::optional<int>(found->second.device.DeviceId()) : std::nullopt;
}

std::string LocalDevices::LastView(LocalSource source) const {
    auto found = _joined.find(source);
    return found != _joined.end() ? found->second.device.LastView() : std::string();
}

std::vector<LocalSource> LocalDevices::Joined() const {
    std::vector<LocalSource> sources;
    for (const auto& [source, joined] : _joined) {
        sources.push_back(source);
    }
    return sources;
}

void LocalDevices::Deliver(int deviceId, const std::string& text) {
    // The map is keyed by source, so the id has to be searched for; a text for an unknown id is
    // dropped.
    for (auto& [source, joined] : _joined) {
        if (joined.device.DeviceId() == deviceId) {
            joined.device.Receive(text);
            return;
        }
    }
}

}  // namespace controller
