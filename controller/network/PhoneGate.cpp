/*
 * Tracks connections by stage and decides who gets in. Page requests and sockets before their
 * hello sit in _open, under budgets that name the ones to evict; a hello takes a socket through
 * Join into _phones and, with a uuid, _accounts. Leave undoes whichever stage was reached. The
 * maps hold weak or plain pointers, so they keep no session alive, and sessions must report their
 * end. Nothing here is locked, so calls must not overlap between threads.
 */
#include "controller/network/PhoneGate.h"

#include <utility>
#include <vector>

#include "controller/network/PhoneSession.h"

namespace controller {

PhoneGate::PhoneGate(const NetworkServerSettings& settings, PhoneListener& listener)
    : _settings(settings),
      _listener(listener),
      _requests(static_cast<size_t>(settings.maxRequests),
                static_cast<size_t>(settings.maxRequestsPerAddress)),
      _waiting(static_cast<size_t>(settings.maxWaiting), static_cast<size_t>(settings.maxWaitingPerAddress)) {
}

uint64_t PhoneGate::AdmitRequest(std::weak_ptr<GateConnection> request, const std::string& address) {
    // Requests and waiting sockets draw from one counter, so their ids do not clash in _open.
    const uint64_t id = _nextId++;
    _open[id] = std::move(request);
    Close(_requests.Admit(id, address));
    return id;
}

void PhoneGate::ReleaseRequest(uint64_t id) {
    _requests.Release(id);
    _open.erase(id);
}

uint64_t PhoneGate::AdmitWaiting(std::weak_ptr<PhoneSession> phone, const std::string& address) {
    const uint64_t id = _nextId++;
    _open[id] = std::move(phone);
    Close(_waiting.Admit(id, address));
    return id;
}

void PhoneGate::Close(const std::vector<uint64_t>& evicted) {
    // Collects first and evicts last: these pointers keep each connection alive, and an Evict that
    // calls back into the gate finds its id already gone and no loop over _open in progress.
    std::vector<std::shared_ptr<GateConnection>> closing;
    for (const uint64_t id : evicted) {
        const auto found = _open.find(id);
        if (found != _open.end()) {
            if (auto connection = found->second.lock()) {
                closing.push_back(std::move(connection));
            }
            _open.erase(found);
        }
    }
    for (const auto& connection : closing) {
        connection->Evict();
    }
}

PhoneGate::Joined PhoneGate::Join(const std::shared_ptr<PhoneSession>& phone, std::string nickname,
                                  const std::string& uuid) {
    // An empty uuid is a guest and matches no account. A known account passes even a full game,
    // since it takes over its old page's slot: 16 of 16 stays 16.
    const auto previous = uuid.empty() ? _accounts.end() : _accounts.find(uuid);
    if (previous == _accounts.end() && IsFull()) {
        return {};
    }
    // A refused phone returns before this and keeps its waiting place until Leave.
    _waiting.Release(phone->WaitingId());
    _open.erase(phone->WaitingId());
    if (previous != _accounts.end()) {
        // The same account on a newer page (a reload, a phone back from sleep):
        // the old page steps down so the player is in the game once.
        PhoneSession& old = *previous->second;
        // The old device leaves before PhoneJoined adds the new one, so the listener does not see
        // the account in the game twice.
        _phones.erase(old.DeviceId());
        _listener.PhoneLeft(old.DeviceId());
        _accounts.erase(previous);
        old.Replace();
    }
    if (nickname.empty()) {
        nickname = "Player " + std::to_string(++_unnamedPhones);
    }
    const int deviceId = _listener.PhoneJoined(nickname, uuid);
    _phones[deviceId] = phone;
    if (!uuid.empty()) {
        // A plain pointer, removed by Leave, a newer Join or CloseAll; the session must not be
        // destroyed before that.
        _accounts[uuid] = phone.get();
    }
    return {deviceId, std::move(nickname)};
}

void PhoneGate::Leave(PhoneSession& phone) {
    if (_waiting.Release(phone.WaitingId())) {
        _open.erase(phone.WaitingId());
    }
    const auto account = _accounts.find(phone.Uuid());
    // After a takeover the uuid leads to the newer page, whose entry must survive the old page's
    // Leave.
    if (account != _accounts.end() && account->second == &phone) {
        _accounts.erase(account);
    }
    // Device 0 means not joined. The erase count keeps the report from being repeated when Leave
    // follows CloseAll or runs twice.
    if (phone.DeviceId() != 0 && _phones.erase(phone.DeviceId()) > 0) {
        _listener.PhoneLeft(phone.DeviceId());
    }
}

void PhoneGate::Deliver(int deviceId, std::string text) {
    const auto found = _phones.find(deviceId);
    if (found == _phones.end()) {
        return;
    }
    if (const auto phone = found->second.lock()) {
        phone->Send(std::move(text));
    }
}

void PhoneGate::CloseAll() {
    std::vector<std::shared_ptr<GateConnection>> closing;
    for (auto& [deviceId, weak] : _phones) {
        _listener.PhoneLeft(deviceId);
        if (auto phone = weak.lock()) {
            phone->ForgetDevice();
            phone->Close(PhoneSession::CloseCode::going_away, "the game is closing");
        }
    }
    _phones.clear();
    _accounts.clear();
    for (auto& [id, weak] : _open) {
        if (auto connection = weak.lock()) {
            closing.push_back(std::move(connection));
        }
    }
    // Emptied maps and fresh budgets come before the closing below, so a Leave or ReleaseRequest
    // it sets off finds nothing to undo.
    _open.clear();
    _requests = ConnectionBudget(static_cast<size_t>(_settings.maxRequests),
                                 static_cast<size_t>(_settings.maxRequestsPerAddress));
    _waiting = ConnectionBudget(static_cast<size_t>(_settings.maxWaiting),
                                static_cast<size_t>(_settings.maxWaitingPerAddress));
    for (const auto& connection : closing) {
        if (auto* phone = dynamic_cast<PhoneSession*>(connection.get())) {
            phone->Close(PhoneSession::CloseCode::going_away, "the game is closing");
        } else {
            connection->Evict();
        }
    }
}

void PhoneGate::FlushWarnings(std::chrono::steady_clock::time_point now) {
    for (auto it = _addressWarnings.begin(); it != _addressWarnings.end();) {
        it->second.Flush(now);
        // Dropping emptied entries keeps the map from growing with each address that ever caused a
        // warning.
        it = it->second.Empty() ? _addressWarnings.erase(it) : std::next(it);
    }
    std::vector<std::shared_ptr<PhoneSession>> phones;
    for (auto& [deviceId, weak] : _phones) {
        if (auto phone = weak.lock()) {
            phones.push_back(std::move(phone));
        }
    }
    for (auto& [id, weak] : _open) {
        // The cast gives null for page requests and ended sessions alike. Join takes a phone out
        // of _open, so a joined one is not flushed twice.
        if (auto phone = std::dynamic_pointer_cast<PhoneSession>(weak.lock())) {
            phones.push_back(std::move(phone));
        }
    }
    for (const auto& phone : phones) {
        phone->FlushWarnings(now);
    }
}

void PhoneGate::Warn(const std::string& address, std::string_view kind, std::string_view line) {
    auto found = _addressWarnings.find(address);
    if (found == _addressWarnings.end()) {
        // The address is passed twice, as the key and as the constructor argument of the new
        // entry.
        found = _addressWarnings.try_emplace(address, address).first;
    }
    found->second.Warn(kind, line);
}

}  // namespace controller
