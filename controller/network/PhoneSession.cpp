/*
 * Runs one phone's WebSocket as a chain of callbacks, with one read and one write pending at most.
 * Start counts the socket at the gate, then the upgrade's answer starts the hello timer and the
 * read loop. Messages pass the rate limit, the ping reply and the hello stage before any reaches
 * the gate. Replies share one queue, and a close waits until that queue is out. The flags
 * _accepted, _writing, _closing and _ended decide which step may run next, and End finishes the
 * session once, whichever callback fails first.
 */
#include "controller/network/PhoneSession.h"

#include <boost/asio/buffer.hpp>
#include <cstdio>
#include <utility>

#include "controller/client/DeviceMessageCheck.h"
#include "controller/network/AccountToken.h"
#include "controller/network/Nickname.h"
#include "engine/core/Log.h"

namespace controller {

namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;

namespace {

constexpr const char* c_tooMany = "[Network] Too many messages";
constexpr const char* c_badMessages = "[Network] Bad messages";

// "5 s", "0.3 s".
std::string Seconds(NetworkServerSettings::Duration duration) {
    const long long ms = duration.count();
    if (ms % 1000 == 0) {
        return std::to_string(ms / 1000) + " s";
    }
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f s", static_cast<double>(ms) / 1000.0);
    return text;
}

}  // namespace

// The extra 1024 bytes keep the buffer's own cap above the message limit. _address is initialised
// before _warnings, which reads the member because the parameter has been moved from.
PhoneSession::PhoneSession(beast::tcp_stream stream, std::string address, PhoneGate& gate,
                           const NetworkServerSettings& settings)
    : _ws(std::move(stream)),
      _buffer(settings.maxMessageBytes + 1024),
      _helloTimer(_ws.get_executor()),
      _address(std::move(address)),
      _gate(gate),
      _settings(settings),
      _limiter(settings.maxMessagesPerSecond, settings.messageBurst),
      _warnings("a phone at " + _address + " before its hello") {}

std::string PhoneSession::Name() const {
    return _deviceId != 0 ? "device " + std::to_string(_deviceId)
                          : "a phone at " + _address + " before its hello";
}

// The session must already be owned by a shared_ptr, since the gate gets a weak reference and the
// handlers a strong one. Counting comes before the upgrade, so a slow handshake already takes a
// waiting place.
void PhoneSession::Start(Request request) {
    _waitingId = _gate.AdmitWaiting(weak_from_this(), _address);
    _gate.SocketOpened();
    // The WebSocket stream runs its own timeouts, so the timer of the TCP stream below must be off
    // or the two would interfere.
    beast::get_lowest_layer(_ws).expires_never();
    websocket::stream_base::timeout timeout;
    timeout.handshake_timeout = _settings.closeTimeout;
    timeout.idle_timeout = _settings.idleTimeout;
    // A quiet but living phone answers these pings, which counts as activity; only one that stops
    // answering runs into the idle timeout.
    timeout.keep_alive_pings = true;
    _ws.set_option(timeout);
    // The announced length of every frame is checked against this before its
    // payload is read; a longer one fails the connection with close code 1009.
    _ws.read_message_max(_settings.maxMessageBytes);
    _ws.auto_fragment(false);
    _ws.async_accept(request,
                     [self = shared_from_this()](beast::error_code error) { self->OnAccepted(error); });
}

void PhoneSession::OnAccepted(beast::error_code error) {
    if (error) {
        End(error);
        return;
    }
    _accepted = true;
    // Close may have come during the handshake, when no close frame could be sent yet; it is sent
    // now.
    if (_closing) {
        SendClose();
        return;
    }
    _helloTimer.expires_after(_settings.helloTimeout);
    // The weak reference keeps the timer from prolonging the session's life. The state is checked
    // again because cancelling cannot recall a handler that is already queued.
    _helloTimer.async_wait([weak = weak_from_this()](beast::error_code timerError) {
        const auto self = weak.lock();
        if (timerError || !self || self->_deviceId != 0 || self->_replaced || self->_closing) {
            return;
        }
        self->_gate.Warn(self->_address, "[Network] Closed silent connections",
                         "[Network] Closed a connection from " + self->_address + ": no hello within " +
                             Seconds(self->_settings.helloTimeout));
        self->Close(websocket::close_code::policy_error,
                    "no hello within " + Seconds(self->_settings.helloTimeout));
    });
    ReadNext();
    WriteNext();
}

void PhoneSession::ReadNext() {
    _ws.async_read(_buffer,
                   [self = shared_from_this()](beast::error_code error, size_t) { self->OnRead(error); });
}

void PhoneSession::OnRead(beast::error_code error) {
    if (error) {
        // Only these two errors say something about what the phone sent; other ends, such as a
        // page being closed, pass without a warning.
        if (error == websocket::error::message_too_big) {
            WarnBad("a message over the limit of " + std::to_string(_settings.maxMessageBytes) +
                    " bytes; closed");
        } else if (error == websocket::error::bad_frame_payload) {
            WarnBad("a text that is not UTF-8; closed");
        }
        End(error);
        return;
    }
    const std::string text = beast::buffers_to_string(_buffer.data());
    // async_read appends to the buffer, so the message is copied out and consumed before the next
    // read starts.
    _buffer.consume(_buffer.size());
    HandleMessage(_ws.got_text(), text);
    if (!_closing) {
        ReadNext();
    }
}

void PhoneSession::WarnBad(const std::string& reason) {
    _warnings.Warn(c_badMessages, "[Network] Dropped a message from " + Name() + ": " + reason);
}

// The limiter comes first, so binary messages and pings use up tokens too and a flood is dropped
// before any JSON is parsed.
void PhoneSession::HandleMessage(bool isText, std::string_view text) {
    if (_replaced || _closing) {
        return;  // its account plays on another page now, or it is on its way out
    }
    if (_limiter.Take(RateLimiter::Clock::now()) != RateLimiter::Verdict::Accept) {
        _warnings.Warn(c_tooMany,
                       "[Network] Too many messages from " + Name() + "; dropping until it slows down");
        return;
    }
    if (!isText) {
        WarnBad("not a text message");
        return;
    }
    // With exceptions off, broken JSON gives a discarded value, which is not an object and so
    // falls through the ping test.
    const nlohmann::json message = nlohmann::json::parse(text, nullptr, false);
    // Answered before and after the hello, and never passed to the gate: {"ping":7} gets
    // {"pong":7}, {"ping":"x"} gets {"pong":0}. A ping does not stop the hello timer.
    if (message.is_object() && message.contains("ping")) {
        const nlohmann::json pong{
            {"pong", message["ping"].is_number() ? message["ping"] : nlohmann::json(0)}};
        Send(pong.dump());
        return;
    }
    if (_deviceId == 0) {
        // {"hello":{}} joins; {"hello":1} or unparsable text closes the socket; other valid JSON
        // such as {"x":1} is only dropped, so the page can still say hello.
        const bool isHello = message.is_object() && message.contains("hello");
        if (isHello && message["hello"].is_object()) {
            HandleHello(message["hello"]);
        } else if (isHello || message.is_discarded()) {
            WarnBad("an invalid hello; closed");
            Close(websocket::close_code::policy_error, "invalid hello");
        } else {
            WarnBad("sent before the hello");
        }
        return;
    }
    const DeviceMessageCheck::Result checked = DeviceMessageCheck::Check(text, _settings.maxMessageBytes);
    if (!checked.message) {
        WarnBad(checked.reason);
        return;
    }
    _gate.Sent(_deviceId, text);
}

// Missing or wrongly typed fields count as empty, not as errors. Without "storage": true the uuid
// stays empty and the phone joins as a guest, with no token in its welcome.
void PhoneSession::HandleHello(const nlohmann::json& hello) {
    const auto text = [&](const char* key) {
        const auto found = hello.find(key);
        return found != hello.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    const auto storage = hello.find("storage");
    const bool keepsStorage = storage != hello.end() && storage->is_boolean() && storage->get<bool>();
    // A page that keeps its storage has an account: the token it presents, or a
    // new one when it has none (or one that is not ours).
    std::string token;
    if (keepsStorage) {
        token = text("token");
        if (!AccountToken::IsWellFormed(token)) {
            token = AccountToken::Generate();
        }
        _uuid = AccountToken::DeriveUuid(token);
    }
    const PhoneGate::Joined joined = _gate.Join(shared_from_this(), Nickname::Clean(text("nickname")), _uuid);
    if (joined.deviceId == 0) {
        // The gate can still read Uuid() when End calls Leave, so a refused session must not go on
        // naming the account.
        _uuid.clear();
        _gate.Warn(_address, "[Network] Refused phones",
                   "[Network] Refused a phone at " + _address + ": the game is full");
        Close(websocket::close_code::try_again_later, "the game is full");
        return;
    }
    // From here on control messages are let through. The id is set before SetSource, because
    // Name() builds its text from it.
    _deviceId = joined.deviceId;
    _warnings.SetSource(Name());
    _helloTimer.cancel();
    nlohmann::json welcome{{"device_id", _deviceId}, {"nickname", joined.nickname}};
    if (keepsStorage) {
        welcome["token"] = token;  // only ever back to the page that owns it
    }
    Send(nlohmann::json{{"welcome", welcome}}.dump());
}

void PhoneSession::Send(std::string text) {
    if (_closing || _ended) {
        return;
    }
    // The text being written still counts until its write completes. With a limit of 1000 and 900
    // bytes queued, a text of 100 is accepted and one of 101 closes the phone.
    if (_queuedBytes + text.size() > _settings.maxQueuedBytes) {
        WarnBad("it does not read what the game sends; closed");
        Close(websocket::close_code::policy_error, "not reading");
        return;
    }
    _queuedBytes += text.size();
    _outgoing.push_back(std::move(text));
    if (_accepted && !_writing) {
        WriteNext();
    }
}

void PhoneSession::WriteNext() {
    if (_writing || _ended) {
        return;
    }
    if (_outgoing.empty()) {
        if (_closing) {
            SendClose();
        }
        return;
    }
    _writing = true;
    _ws.text(true);
    // The buffer only points at the front string, which therefore stays in the deque until the
    // handler runs; appending to a deque does not move it.
    _ws.async_write(boost::asio::buffer(_outgoing.front()),
                    [self = shared_from_this()](beast::error_code error, size_t) {
                        self->_writing = false;
                        // The size must be taken off before the pop destroys the string, and also
                        // on error, so the count keeps matching the queue.
                        self->_queuedBytes -= self->_outgoing.front().size();
                        self->_outgoing.pop_front();
                        if (error) {
                            self->End(error);
                            return;
                        }
                        self->WriteNext();
                    });
}

// The first call wins; later codes and reasons are ignored. Once _closing is set, Send refuses new
// texts, so a last message has to be queued before this call.
void PhoneSession::Close(CloseCode code, std::string reason) {
    if (_closing || _ended) {
        return;
    }
    _closing = true;
    _closeReason = websocket::close_reason(code, reason);
    _helloTimer.cancel();
    if (_accepted) {
        WriteNext();  // sends the close once the queue is out
    }
}

void PhoneSession::SendClose() {
    if (_writing || _ended) {
        return;
    }
    // Stays set during the close handshake, which keeps WriteNext and a second close out. End
    // follows whether the handshake succeeds or fails.
    _writing = true;
    _ws.async_close(_closeReason, [self = shared_from_this()](beast::error_code error) {
        self->_writing = false;
        self->End(error);
    });
}

void PhoneSession::Evict() {
    _gate.Warn(_address, "[Network] Closed waiting connections",
               "[Network] Closed a connection from " + _address + ": too many are waiting for their hello");
    Close(websocket::close_code::policy_error, "too many connections are waiting");
}

// The id and uuid are cleared first, so the later Leave no longer finds the player here. Send must
// precede Close, which would make it drop the notice.
void PhoneSession::Replace() {
    _replaced = true;
    _deviceId = 0;
    _uuid.clear();
    Send(R"({"replaced":true})");
    Close(websocket::close_code::normal, "playing on another page");
}

// Read, write and close handlers can each arrive here; the guard lets one through, so SocketEnded
// balances the single SocketOpened in Start. Leave runs before _deviceId is cleared because it may
// need the id. Closing the socket makes pending operations fail, and their handlers return at the
// guard.
void PhoneSession::End(beast::error_code) {
    if (_ended) {
        return;
    }
    _ended = true;
    _helloTimer.cancel();
    _gate.Leave(*this);
    _gate.SocketEnded();
    _deviceId = 0;
    _warnings.FlushAll();
    beast::error_code ignored;
    beast::get_lowest_layer(_ws).socket().close(ignored);
}

}  // namespace controller
