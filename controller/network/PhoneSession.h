#pragma once

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <cstdint>
#include <deque>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "controller/client/WarningBursts.h"
#include "controller/network/NetworkServerSettings.h"
#include "controller/network/PhoneGate.h"
#include "controller/network/RateLimiter.h"

namespace controller {

// One phone's WebSocket on "/ws", from the upgrade to the close, on the server's
// network thread. Frames are limited by their announced length before any
// payload is read (close code 1009); the first message must be the page's hello
// within helloTimeout; then every message is rate limited and checked before
// the gate hands it on. Outgoing texts queue here and go out one at a time.
class PhoneSession : public GateConnection, public std::enable_shared_from_this<PhoneSession> {
  public:
    using Request = boost::beast::http::request<boost::beast::http::empty_body>;
    using CloseCode = boost::beast::websocket::close_code;

    PhoneSession(boost::beast::tcp_stream stream, std::string address, PhoneGate& gate,
                 const NetworkServerSettings& settings);

    // Counts the socket as waiting for its hello and answers the upgrade.
    void Start(Request request);
    void Send(std::string text);
    // Closes with a code and a reason the page shows; texts queued before go first.
    void Close(CloseCode code, std::string reason);
    void Evict() override;
    // Another page took this account: this one is told and closed. The gate has
    // already reported the player gone.
    void Replace();
    void FlushWarnings(WarningBursts::Clock::time_point now) { _warnings.Flush(now); }

    const std::string& Address() const { return _address; }
    uint64_t WaitingId() const { return _waitingId; }
    int DeviceId() const { return _deviceId; }
    const std::string& Uuid() const { return _uuid; }
    // The gate reported the player gone already (replaced, or the server stops).
    void ForgetDevice() { _deviceId = 0; }

  private:
    void OnAccepted(boost::beast::error_code error);
    void ReadNext();
    void OnRead(boost::beast::error_code error);
    void HandleMessage(bool isText, std::string_view text);
    void HandleHello(const nlohmann::json& hello);
    void WriteNext();
    void SendClose();
    void End(boost::beast::error_code error);
    void WarnBad(const std::string& reason);
    std::string Name() const;

    boost::beast::websocket::stream<boost::beast::tcp_stream> _ws;
    boost::beast::flat_buffer _buffer;
    boost::asio::steady_timer _helloTimer;
    std::string _address;
    PhoneGate& _gate;
    const NetworkServerSettings& _settings;
    uint64_t _waitingId = 0;
    int _deviceId = 0;  // 0 until the hello was accepted, and again once replaced
    std::string _uuid;

    bool _accepted = false;
    bool _writing = false;
    bool _closing = false;
    bool _ended = false;
    bool _replaced = false;
    boost::beast::websocket::close_reason _closeReason;
    std::deque<std::string> _outgoing;
    size_t _queuedBytes = 0;

    RateLimiter _limiter;
    WarningBursts _warnings;
};

}  // namespace controller
