#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "controller/client/WarningBursts.h"
#include "controller/network/ConnectionBudget.h"
#include "controller/network/NetworkServerSettings.h"
#include "controller/network/PhoneListener.h"

namespace controller {

class PhoneSession;

// Something the server may close to make room for a newcomer.
class GateConnection {
  public:
    virtual ~GateConnection() = default;
    virtual void Evict() = 0;
};

// The phone server's bookkeeping, used only on its network thread: who is
// waiting (page requests, sockets before their hello; both capped per address
// and in all), which phones have joined (capped at the players' slots), which
// account plays on which socket, and the warnings about each remote address.
// It is the only part of the server that speaks to the PhoneListener.
class PhoneGate {
  public:
    PhoneGate(const NetworkServerSettings& settings, PhoneListener& listener);

    // Page requests in flight; returns the request's id (closing the oldest over a cap).
    uint64_t AdmitRequest(std::weak_ptr<GateConnection> request, const std::string& address);
    void ReleaseRequest(uint64_t id);
    // Sockets that have not said hello; returns the socket's id (same rule).
    uint64_t AdmitWaiting(std::weak_ptr<PhoneSession> phone, const std::string& address);

    // Every player's slot is taken.
    bool IsFull() const { return static_cast<int>(_phones.size()) >= _settings.maxPhones; }

    struct Joined {
        int deviceId = 0;  // 0 when refused
        std::string nickname;
    };
    // A socket said hello. The same account on another socket is replaced
    // there; a new player is refused when the game is full.
    Joined Join(const std::shared_ptr<PhoneSession>& phone, std::string nickname, const std::string& uuid);
    // A checked control message of a joined phone.
    void Sent(int deviceId, std::string_view text) { _listener.PhoneSent(deviceId, text); }
    // The socket has ended: it stops counting and, when it played, has left.
    void Leave(PhoneSession& phone);

    // A game text for a joined phone; dropped when it has left meanwhile.
    void Deliver(int deviceId, std::string text);
    // The server stops: every joined phone has left, every socket is closing.
    void CloseAll();
    // A phone's socket began, or ended for good (its close handshake is over).
    void SocketOpened() { ++_sockets; }
    void SocketEnded() { --_sockets; }
    // The network thread is gone and its sockets with it.
    void ForgetSockets() { _sockets = 0; }
    // Nothing is open any more (requests, sockets of phones).
    bool IsEmpty() const { return _open.empty() && _phones.empty() && _sockets == 0; }
    // Reports the warning bursts that ended (once a second).
    void FlushWarnings(std::chrono::steady_clock::time_point now);
    // Summarised warnings about one remote address.
    void Warn(const std::string& address, std::string_view kind, std::string_view line);

  private:
    void Close(const std::vector<uint64_t>& evicted);

    const NetworkServerSettings& _settings;
    PhoneListener& _listener;
    uint64_t _nextId = 1;
    ConnectionBudget _requests;
    ConnectionBudget _waiting;
    std::map<uint64_t, std::weak_ptr<GateConnection>> _open;  // requests and waiting sockets
    std::map<int, std::weak_ptr<PhoneSession>> _phones;       // device id → its socket
    std::map<std::string, PhoneSession*> _accounts;           // uuid → the socket it plays on
    std::map<std::string, WarningBursts> _addressWarnings;
    int _unnamedPhones = 0;  // numbers the phones that gave no nickname
    int _sockets = 0;        // phones' sockets not ended yet
};

}  // namespace controller
