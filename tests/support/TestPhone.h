/*
 * Gives server tests two kinds of client: a WebSocket one that sends and receives on a background
 * thread, and a blocking socket for bytes composed by hand. The WebSocket client does its
 * handshake on the calling thread, then leaves the stream to the network thread; sends are posted
 * there, and received texts come back through a list guarded by a mutex. Closing follows the same
 * path, so frames already queued go out before the close frame.
 */
#pragma once

// A WebSocket phone for server tests (Boost.Beast's client on a thread of its
// own), plus plain HTTP over a TCP socket. Loopback only; every wait is bounded.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace controller::testing {

// Two groups of state are kept apart. The outgoing queue and its flags belong to the network
// thread and have no lock; the received messages and the closing details are shared with the test
// thread under `_mutex`. A failed connection or handshake does not throw: IsConnected() stays
// false, no thread starts and sends are dropped.
class TestPhone {
  public:
    // Connects to ws://127.0.0.1:port/ws sending the given Origin ("" sends none).
    TestPhone(int port, const std::string& origin) : _ws(_io) {
        namespace beast = boost::beast;
        namespace websocket = beast::websocket;
        using tcp = boost::asio::ip::tcp;
        beast::error_code error;
        auto& socket = beast::get_lowest_layer(_ws);
        socket.expires_after(std::chrono::seconds(3));
        socket.connect(
            tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)),
            error);
        if (error) {
            return;
        }
        // A browser writes a frame at once; so round trips measure the server.
        socket.socket().set_option(tcp::no_delay(true), error);
        // The handshake below blocks; a server that never answers fails it.
        timeval timeout{3, 0};
        setsockopt(socket.socket().native_handle(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        _ws.set_option(websocket::stream_base::decorator([origin](websocket::request_type& request) {
            if (!origin.empty()) {
                request.set(beast::http::field::origin, origin);
            }
        }));
        _ws.handshake("127.0.0.1:" + std::to_string(port), "/ws", error);
        // Turns off the three-second expiry set above, which would otherwise end the pending read
        // of a connection that is merely idle.
        socket.expires_never();
        if (error) {
            return;
        }
        // Written before the thread starts and not changed later, so both threads may read it
        // without a lock.
        _connected = true;
        // The read is started before run() so that the io_context has work; with none, run() would
        // return at once and later sends would never be carried out.
        ReadNext();
        _thread = std::thread([this] { _io.run(); });
    }
    // Uses the origin a page served from this same port would have.
    explicit TestPhone(int port) : TestPhone(port, "http://127.0.0.1:" + std::to_string(port)) {}
    ~TestPhone() {
        if (_connected) {
            // Posted because the write state belongs to the network thread. WriteNext empties the
            // queue before it starts the close, and the wait below gives the server up to a second
            // to complete it before the context is stopped.
            boost::asio::post(_io, [this] {
                _closeWanted = true;
                WriteNext();
            });
            WaitClosed(std::chrono::milliseconds(1000));
            _io.stop();
            _thread.join();
        }
    }
    TestPhone(const TestPhone&) = delete;
    TestPhone& operator=(const TestPhone&) = delete;

    bool IsConnected() const { return _connected; }

    void SendText(const std::string& text) { Queue(text, true); }
    void SendBinary(const std::string& payload) { Queue(payload, false); }
    void Send(const nlohmann::json& message) { SendText(message.dump()); }
    // Press("jump", true) sends {"element":"jump","data":{"pressed":true}}.
    void Press(const std::string& element, bool pressed) {
        Send({{"element", element}, {"data", {{"pressed", pressed}}}});
    }
    void Hello(const std::string& nickname, const std::string& token = "", bool storage = true) {
        nlohmann::json hello{{"nickname", nickname}, {"storage", storage}};
        // An empty token leaves the field out altogether rather than sending an empty string.
        if (!token.empty()) {
            hello["token"] = token;
        }
        Send({{"hello", hello}});
    }

    // Waits for the next received text message (as JSON; null on timeout).
    nlohmann::json Receive(std::chrono::milliseconds timeout = std::chrono::milliseconds(2000)) {
        std::unique_lock lock(_mutex);
        // Closing also wakes the wait, so a test does not sit out the timeout on a dead
        // connection. Messages that arrived before the close are still handed out, one per call
        // and in order; null follows once they run out.
        if (!_received.wait_for(lock, timeout, [this] { return _next < _messages.size() || _closed; }) ||
            _next >= _messages.size()) {
            return nullptr;
        }
        // Text that is not JSON comes back as a discarded value instead of throwing.
        return nlohmann::json::parse(_messages[_next++], nullptr, false);
    }
    // Becomes true when the read loop ends for whatever reason, a dropped connection as well as a
    // close frame. A phone that never connected has no read loop, so the call waits the full
    // timeout and returns false.
    bool WaitClosed(std::chrono::milliseconds timeout = std::chrono::milliseconds(3000)) {
        std::unique_lock lock(_mutex);
        return _received.wait_for(lock, timeout, [this] { return _closed; });
    }
    // The server's close frame (code 0 when it sent none).
    int CloseCode() {
        std::lock_guard lock(_mutex);
        return _closeCode;
    }
    std::string CloseReason() {
        std::lock_guard lock(_mutex);
        return _closeReason;
    }

  private:
    struct Frame {
        std::string payload;
        bool text;
    };

    void Queue(std::string payload, bool text) {
        if (!_connected) {
            return;
        }
        // The payload moves into the handler, since the caller's string may be gone by the time
        // the network thread runs it.
        boost::asio::post(_io, [this, payload = std::move(payload), text]() mutable {
            _outgoing.push_back({std::move(payload), text});
            WriteNext();
        });
    }
    void WriteNext() {
        // Beast allows one write at a time on a stream. A call made during a write returns here,
        // and that write's completion handler picks up the next frame.
        if (_writing || _finished) {
            return;
        }
        if (_outgoing.empty()) {
            // Reached when the queue is empty, which is why a wanted close waits for the frames
            // before it.
            if (_closeWanted) {
                _writing = true;
                _ws.async_close(boost::beast::websocket::close_code::normal,
                                [this](boost::beast::error_code) { _writing = false; });
            }
            return;
        }
        _writing = true;
        _ws.text(_outgoing.front().text);
        // The buffer refers to the payload inside the deque, so the frame stays at the front until
        // the write completes. Adding frames at the back of a deque leaves that reference valid.
        _ws.async_write(boost::asio::buffer(_outgoing.front().payload),
                        [this](boost::beast::error_code error, size_t) {
                            _writing = false;
                            _outgoing.pop_front();
                            if (!error) {
                                WriteNext();
                            }
                        });
    }
    // Each completed read starts the next one, so a read is pending until an error ends the chain.
    // Starting it with the mutex held does not deadlock, because the handler is not run from
    // inside async_read.
    void ReadNext() {
        _ws.async_read(_buffer, [this](boost::beast::error_code error, size_t) {
            std::lock_guard lock(_mutex);
            if (error) {
                _finished = true;
                _closed = true;
                // The reason comes from the server's close frame; without one the code stays 0 and
                // the text empty.
                _closeCode = static_cast<int>(_ws.reason().code);
                _closeReason = std::string(_ws.reason().reason.c_str());
                _received.notify_all();
                return;
            }
            // Binary messages are read and dropped, so Receive() never returns them.
            if (_ws.got_text()) {
                _messages.push_back(boost::beast::buffers_to_string(_buffer.data()));
                _received.notify_all();
            }
            // Without this the next message would be appended to the bytes of this one.
            _buffer.consume(_buffer.size());
            ReadNext();
        });
    }

    boost::asio::io_context _io;
    boost::beast::websocket::stream<boost::beast::tcp_stream> _ws;
    boost::beast::flat_buffer _buffer;
    std::thread _thread;
    bool _connected = false;
    std::deque<Frame> _outgoing;  // network thread only
    bool _writing = false;
    bool _closeWanted = false;
    bool _finished = false;

    // Guards the members from here to the end of the class.
    std::mutex _mutex;
    std::condition_variable _received;
    std::vector<std::string> _messages;
    // Index of the first message not yet handed out; received messages stay in the list.
    size_t _next = 0;
    bool _closed = false;
    int _closeCode = 0;
    std::string _closeReason;
};

// A plain TCP connection to the server on loopback, for requests and frames
// written by hand.
class RawSocket {
  public:
    explicit RawSocket(int port) : _fd(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        timeval timeout{3, 0};
        // Set before connecting, so that a recv or send on a silent server gives up after three
        // seconds. On Linux the send timeout limits connect as well.
        setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        setsockopt(_fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
        _connected = connect(_fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~RawSocket() { close(_fd); }
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;

    bool IsConnected() const { return _connected; }
    // False when the server has closed (or the send timed out).
    bool Write(const std::string& bytes) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the test process. A partly sent buffer counts as a failure.
        return send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Whatever arrives until the server closes or `timeout` passes.
    std::string ReadAll(std::chrono::milliseconds timeout = std::chrono::milliseconds(3000)) {
        std::string received;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        char buffer[4096];
        // The deadline is checked between reads, and a single recv can block for the socket's
        // three seconds, so a short `timeout` may be overrun by up to that much.
        while (std::chrono::steady_clock::now() < deadline) {
            const ssize_t got = recv(_fd, buffer, sizeof(buffer), 0);
            if (got <= 0) {
                break;
            }
            received.append(buffer, static_cast<size_t>(got));
        }
        return received;
    }
    // Reads until `marker` has arrived (or the server closes, or `timeout` passes).
    std::string ReadUntil(const std::string& marker,
                          std::chrono::milliseconds timeout = std::chrono::milliseconds(3000)) {
        std::string received;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        char buffer[4096];
        // Searches everything received so far, so a marker split over two reads is still found.
        // The result may run on past the marker.
        while (received.find(marker) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            const ssize_t got = recv(_fd, buffer, sizeof(buffer), 0);
            if (got <= 0) {
                break;
            }
            received.append(buffer, static_cast<size_t>(got));
        }
        return received;
    }

    // The page's upgrade request for "/ws" from the page's own origin.
    static std::string UpgradeRequest(int port) {
        const std::string host = "127.0.0.1:" + std::to_string(port);
        return "GET /ws HTTP/1.1\r\nHost: " + host + "\r\nOrigin: http://" + host +
               "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\n"
               "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n";
    }
    // The header of a masked client text frame announcing `length` payload bytes.
    static std::string FrameHeader(uint64_t length) {
        // The first byte marks a final text frame; the second sets the mask bit and the length
        // code 127, which announces a 64-bit length. That length follows with its highest byte
        // first: 300 ends in 0x01 0x2c after six zero bytes. With the mask key the header has 14
        // bytes, and the payload is left to the caller.
        std::string header = {static_cast<char>(0x81), static_cast<char>(0x80 | 127)};
        for (int shift = 56; shift >= 0; shift -= 8) {
            header += static_cast<char>((length >> shift) & 0xff);
        }
        header += std::string("\x01\x02\x03\x04", 4);  // the mask key
        return header;
    }

  private:
    int _fd;
    bool _connected = false;
};

// Sends raw request bytes and returns the whole response (the server closes).
inline std::string RawHttp(int port, const std::string& request) {
    RawSocket socket(port);
    if (!socket.IsConnected() || !socket.Write(request)) {
        return {};
    }
    return socket.ReadAll();
}

// "Connection: close" asks the server to end the connection, which is what lets ReadAll return
// before its timeout. The result still has the status line and headers in front of the body.
inline std::string Get(int port, const std::string& path) {
    return RawHttp(port, "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

}  // namespace controller::testing
