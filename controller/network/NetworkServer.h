#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "controller/network/NetworkServerEvent.h"
#include "controller/network/NetworkServerSettings.h"
#include "controller/network/WebRoot.h"

struct mg_context;
struct mg_connection;

namespace controller {

// The phones' way in: an embedded HTTP server (civetweb) that serves the
// controller page from the web root and a WebSocket endpoint "/ws" that carries
// the page's hello and control messages.
//
// Server threads do all checking (origin, size, rate, JSON shape, known
// controls) and queue only clean events; the main loop takes them with
// TakeEvents() and answers phones with Send(). A flooding phone thus costs the
// main loop nothing beyond its rate limit.
class NetworkServer {
  public:
    explicit NetworkServer(NetworkServerSettings settings);
    ~NetworkServer();
    NetworkServer(const NetworkServer&) = delete;
    NetworkServer& operator=(const NetworkServer&) = delete;

    // Starts listening; false (and an error log line) when the port cannot be bound.
    bool Start();
    void Stop();
    bool IsRunning() const { return _context != nullptr; }

    // The bound TCP port (the real one when 0 was asked for); 0 when not running.
    int Port() const { return _port; }
    // "http://HOST:PORT/" for the title screen.
    std::string Url() const;

    // Sends one text message to a joined device; false when it is not connected.
    bool Send(int deviceId, const std::string& text);
    // Closes a device's connection (its Disconnect event follows).
    void Close(int deviceId);

    // Everything queued since the last call, oldest first.
    std::vector<NetworkServerEvent> TakeEvents();
    // Blocks until an event is queued or the timeout passes (tools, benchmarks).
    bool WaitForEvents(std::chrono::milliseconds timeout);

    const NetworkServerSettings& Settings() const { return _settings; }

  private:
    struct Connection;

    static int OnHttpRequest(mg_connection* conn, void* self);
    static int OnWebSocketConnect(const mg_connection* conn, void* self);
    static void OnWebSocketReady(mg_connection* conn, void* self);
    static int OnWebSocketData(mg_connection* conn, int flags, char* data, size_t length, void* self);
    static void OnWebSocketClose(const mg_connection* conn, void* self);

    int HandleHttp(mg_connection* conn);
    bool AcceptUpgrade(const mg_connection* conn);
    bool HandleText(mg_connection* conn, Connection& connection, const char* data, size_t length);
    void HandleHello(mg_connection* conn, Connection& connection, const nlohmann::json& hello);
    void HandleClose(Connection& connection);
    void WriteLocked(mg_connection* conn, const std::string& text);
    void Queue(NetworkServerEvent event);

    NetworkServerSettings _settings;
    WebRoot _webRoot;
    mg_context* _context = nullptr;
    int _port = 0;

    std::mutex _connectionsMutex;
    std::map<int, mg_connection*> _devices;
    int _openConnections = 0;
    int _nextDeviceId = 1;

    std::mutex _eventsMutex;
    std::condition_variable _eventsQueued;
    std::vector<NetworkServerEvent> _events;
};

}  // namespace controller
