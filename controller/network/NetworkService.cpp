/*
 * Ties the phone server to the shared service core. Calls the server makes as its listener turn
 * into reports to ServiceCore, and texts the core delivers are handed to the server's Send, so
 * this object passes traffic in both directions and keeps little state of its own.
 */
#include "controller/network/NetworkService.h"

#include <utility>

namespace controller {

// The settings parameter has been moved from by the time _server is built, so the limit is read
// through Settings() of the base class, which is constructed first.
NetworkService::NetworkService(std::unique_ptr<Storage> storage, ServiceSettings settings,
                               NetworkServerSettings serverSettings)
    : ServiceCore(std::move(storage), std::move(settings).WithReadyCodeOr(c_readyCode)),
      _server(WithMessageLimit(std::move(serverSettings), Settings()), *this) {}

NetworkService::~NetworkService() {
    // Server threads report into the service; they end before it does.
    _server.Stop();
}

NetworkServerSettings NetworkService::WithMessageLimit(NetworkServerSettings server,
                                                       const ServiceSettings& service) {
    server.maxMessageBytes = service.maxMessageBytes;
    return server;
}

bool NetworkService::Start() {
    if (!_server.Start()) {
        return false;
    }
    // Set only after a successful start: a failed attempt leaves ready unannounced for a later
    // one, and starting again does not announce twice.
    if (!_announced) {
        _announced = true;
        AnnounceReady();
    }
    return true;
}

void NetworkService::Stop() {
    _server.Stop();
}

void NetworkService::Deliver(int deviceId, const std::string& text) {
    _server.Send(deviceId, text);
}

int NetworkService::PhoneJoined(const std::string& nickname, const std::string& uuid) {
    return ReportConnect(*this, nickname, uuid);
}

void NetworkService::PhoneSent(int deviceId, std::string_view text) {
    ReportMessage(deviceId, text);
}

void NetworkService::PhoneLeft(int deviceId) {
    ReportDisconnect(deviceId);
}

}  // namespace controller
