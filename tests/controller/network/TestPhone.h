#pragma once

// A raw WebSocket phone for server tests (civetweb's client API), plus a plain
// HTTP fetch over a TCP socket. Loopback only.

#include <arpa/inet.h>
#include <civetweb.h>
#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace controller::testing {

class TestPhone {
  public:
    // Connects to ws://127.0.0.1:port/ws with the given Origin ("" sends none).
    TestPhone(int port, const std::string& origin) {
        char error[256] = {};
        _conn = mg_connect_websocket_client("127.0.0.1", port, 0, error, sizeof(error), "/ws",
                                            origin.empty() ? nullptr : origin.c_str(), &TestPhone::OnData,
                                            &TestPhone::OnClose, this);
        if (_conn != nullptr) {
            SendWithoutDelay(port);
        }
    }
    // civetweb's client sends "Host: 127.0.0.1" without the port, so the page's
    // own origin is the same text.
    explicit TestPhone(int port) : TestPhone(port, "http://127.0.0.1") {}
    ~TestPhone() {
        if (_conn != nullptr) {
            // A close handshake first, so the client thread ends at once.
            mg_websocket_client_write(_conn, MG_WEBSOCKET_OPCODE_CONNECTION_CLOSE, "", 0);
            WaitClosed(std::chrono::milliseconds(1000));
            mg_close_connection(_conn);
        }
    }
    TestPhone(const TestPhone&) = delete;
    TestPhone& operator=(const TestPhone&) = delete;

    bool IsConnected() const { return _conn != nullptr; }

    void SendText(const std::string& text) { SendFrame(MG_WEBSOCKET_OPCODE_TEXT, text); }
    void SendFrame(int opcode, const std::string& payload) {
        mg_websocket_client_write(_conn, opcode, payload.data(), payload.size());
    }
    void Send(const nlohmann::json& message) { SendText(message.dump()); }
    void Press(const std::string& element, bool pressed) {
        Send({{"element", element}, {"data", {{"pressed", pressed}}}});
    }
    void Hello(const std::string& nickname, const std::string& token = "", bool storage = true) {
        nlohmann::json hello{{"nickname", nickname}, {"storage", storage}};
        if (!token.empty()) {
            hello["token"] = token;
        }
        Send({{"hello", hello}});
    }

    // Waits for the next received text message (as JSON; null on timeout).
    nlohmann::json Receive(std::chrono::milliseconds timeout = std::chrono::milliseconds(2000)) {
        std::unique_lock lock(_mutex);
        if (!_received.wait_for(lock, timeout, [this] { return _next < _messages.size() || _closed; }) ||
            _next >= _messages.size()) {
            return nullptr;
        }
        return nlohmann::json::parse(_messages[_next++], nullptr, false);
    }
    bool WaitClosed(std::chrono::milliseconds timeout = std::chrono::milliseconds(3000)) {
        std::unique_lock lock(_mutex);
        return _received.wait_for(lock, timeout, [this] { return _closed; });
    }

  private:
    // civetweb's client writes a frame's header and payload apart, so Nagle's
    // algorithm would hold every payload for the server's delayed ACK. A browser
    // writes a frame at once; so that round trips measure the server, the
    // client's sockets to the server get TCP_NODELAY too.
    static void SendWithoutDelay(int port) {
        DIR* fds = opendir("/proc/self/fd");
        if (fds == nullptr) {
            return;
        }
        while (dirent* entry = readdir(fds)) {
            const int fd = atoi(entry->d_name);
            sockaddr_in peer{};
            socklen_t size = sizeof(peer);
            if (fd > 2 && getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) == 0 &&
                peer.sin_family == AF_INET && ntohs(peer.sin_port) == port) {
                const int on = 1;
                setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
            }
        }
        closedir(fds);
    }

    static int OnData(mg_connection*, int flags, char* data, size_t length, void* self) {
        auto* phone = static_cast<TestPhone*>(self);
        if ((flags & 0x0f) == MG_WEBSOCKET_OPCODE_TEXT) {
            std::lock_guard lock(phone->_mutex);
            phone->_messages.emplace_back(data, length);
            phone->_received.notify_all();
        }
        return 1;
    }
    static void OnClose(const mg_connection*, void* self) {
        auto* phone = static_cast<TestPhone*>(self);
        std::lock_guard lock(phone->_mutex);
        phone->_closed = true;
        phone->_received.notify_all();
    }

    mg_connection* _conn = nullptr;
    std::mutex _mutex;
    std::condition_variable _received;
    std::vector<std::string> _messages;
    size_t _next = 0;
    bool _closed = false;
};

// Sends raw request bytes and returns the whole response (the server closes).
inline std::string RawHttp(int port, const std::string& request) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string response;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
        timeval timeout{3, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        (void)!write(fd, request.data(), request.size());
        char buffer[4096];
        ssize_t got = 0;
        while ((got = read(fd, buffer, sizeof(buffer))) > 0) {
            response.append(buffer, static_cast<size_t>(got));
        }
    }
    close(fd);
    return response;
}

inline std::string Get(int port, const std::string& path) {
    return RawHttp(port, "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

}  // namespace controller::testing
