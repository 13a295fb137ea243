/*
 * Plays the phones in-process, without a network. Connecting, sending and leaving are reported to
 * ServiceCore, and what the core delivers lands in the matching SimulatedDevice. Phones stay in
 * _phones after they disconnect, so their messages can still be read and Reconnect can find their
 * identity; the connected flag decides whether traffic passes.
 */
#include "controller/simulated/SimulatedService.h"

#include <cstdio>
#include <utility>

#include "controller/network/AccountToken.h"
#include "controller/storage/SqliteStorage.h"
#include "engine/core/Log.h"

namespace controller {
SimulatedService::SimulatedService(std::unique_ptr<Storage> storage, ServiceSettings settings)
    : ServiceCore(std::move(storage), std::move(settings).WithReadyCodeOr(c_readyCode)) {
    // There is no port to wait for, so ready is announced during construction.
    AnnounceReady();
}

SimulatedService::SimulatedService()
    : SimulatedService(SqliteStorage::OpenInMemory(), ServiceSettings::FromEnvironment()) {}

SimulatedService::~SimulatedService() = default;

int SimulatedService::Connect(const std::string& nickname, const std::string& uuid) {
    const int deviceId = ReportConnect(*this, nickname, uuid);
    // The id comes from the core, so the phone can be stored only after the report; until then
    // Deliver finds no phone for it.
    _phones.insert_or_assign(deviceId, SimulatedDevice(deviceId, nickname, uuid));
    return deviceId;
}

int SimulatedService::ConnectGuest(const std::string& nickname) {
    return Connect(nickname, {});
}

std::optional<int> SimulatedService::ConnectAccount(const std::string& nickname, const std::string& token) {
    if (!AccountToken::IsWellFormed(token)) {
        engine::Log::Error("Simulated phone refused: its account token is not 64 lower-case hex digits");
        return std::nullopt;
    }
    return Connect(nickname, AccountToken::DeriveUuid(token));
}

std::string SimulatedService::BotToken(int index) {
    char token[AccountToken::c_hexLength + 1];
    // Four fixed characters and 60 zero-padded hex digits make 64, and the extra byte of the
    // buffer holds the terminator. Index 10 ends in "00a"; the same index always gives the same
    // token.
    std::snprintf(token, sizeof(token), "5151%060x", static_cast<unsigned>(index));
    return token;
}

bool SimulatedService::Disconnect(int deviceId) {
    SimulatedDevice* phone = Connected(deviceId);
    if (phone == nullptr) {
        return false;
    }
    // Cleared before the report, so from here on Deliver ignores this phone and a second
    // Disconnect returns false without reporting again.
    phone->SetConnected(false);
    ReportDisconnect(deviceId);
    return true;
}

std::optional<int> SimulatedService::Reconnect(int deviceId) {
    auto it = _phones.find(deviceId);
    if (it == _phones.end()) {
        return std::nullopt;
    }
    // The result is ignored on purpose: a phone that has already left may reconnect too. The old
    // entry stays, and the caller must go on with the id returned by Connect.
    Disconnect(deviceId);
    // Copies: connecting adds a phone to the map.
    const std::string nickname = it->second.Nickname();
    const std::string uuid = it->second.Uuid();
    return Connect(nickname, uuid);
}

bool SimulatedService::SendControl(int deviceId, const std::string& element, bool pressed) {
    // The doubled braces around "pressed" make an object, {"pressed": true}; single ones would
    // give the array ["pressed", true].
    const nlohmann::json message{{"element", element}, {"data", {{"pressed", pressed}}}};
    return SendRaw(deviceId, message.dump());
}

bool SimulatedService::SendRaw(int deviceId, const std::string& text) {
    if (Connected(deviceId) == nullptr) {
        return false;
    }
    // The text is passed on unparsed, so malformed messages can be sent this way as well.
    ReportMessage(deviceId, text);
    return true;
}

const SimulatedDevice* SimulatedService::Device(int deviceId) const {
    auto it = _phones.find(deviceId);
    return it != _phones.end() ? &it->second : nullptr;
}

std::string SimulatedService::LastView(int deviceId) const {
    const SimulatedDevice* phone = Device(deviceId);
    // An unknown id and a phone that has not been shown a view both give an empty string.
    return phone != nullptr ? phone->LastView() : std::string();
}

std::vector<int> SimulatedService::ConnectedDevices() const {
    std::vector<int> ids;
    for (const auto& [id, phone] : _phones) {
        if (phone.IsConnected()) {
            ids.push_back(id);
        }
    }
    return ids;
}

SimulatedDevice* SimulatedService::Connected(int deviceId) {
    auto it = _phones.find(deviceId);
    return it != _phones.end() && it->second.IsConnected() ? &it->second : nullptr;
}

void SimulatedService::Deliver(int deviceId, const std::string& text) {
    if (SimulatedDevice* phone = Connected(deviceId)) {
        phone->Receive(text);
    }
}

}  // namespace controller
