#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "controller/network/NetworkServerSettings.h"
#include "controller/network/Outbox.h"
#include "controller/network/PhoneListener.h"
#include "controller/network/WebRoot.h"

struct mg_context;
struct mg_connection;

namespace controller {

// The phones' way in: an embedded HTTP server (civetweb) that serves the
// controller page from the web root and a WebSocket endpoint "/ws" for the
// page's hello and its control messages.
//
// The server threads do all checking (origin, size, rate, JSON shape, known
// controls) and hand only clean traffic to the listener, so a flooding phone
// costs the main loop nothing beyond its rate limit. Outgoing texts go through
// an outbox thread; Send() never waits for a socket.
//
// Page protocol (JSON text frames):
//   page → server  {"hello": {"nickname": s, "token": s, "storage": bool}}   first
//                  {"element": s, "data": {"pressed": bool}}                 controls
//                  {"ping": n}                                               keep-alive
//   server → page  {"welcome": {"device_id": n, "nickname": s, "token": s}}  after hello
//                  {"pong": n}
//                  {"replaced": true}   the same account joined from another page
//                  the game's messages ({"show_view_id": "view-5 blue"})
class NetworkServer {
  public:
    static constexpr const char* c_webSocketPath = "/ws";

    NetworkServer(NetworkServerSettings settings, PhoneListener& listener);
    ~NetworkServer();
    NetworkServer(const NetworkServer&) = delete;
    NetworkServer& operator=(const NetworkServer&) = delete;

    // Starts listening; false (and an error log line) when the port cannot be bound.
    bool Start();
    // Closes every connection and joins the server threads.
    void Stop();
    bool IsRunning() const { return _context != nullptr; }

    // The bound TCP port (the real one when 0 was asked for); 0 when not running.
    int Port() const { return _port; }
    // "http://HOST:PORT/", the address phones open.
    std::string Url() const;

    // Queues one text for a joined device; dropped when it has left meanwhile.
    void Send(int deviceId, std::string text);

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
    void HandleText(mg_connection* conn, Connection& connection, const char* data, size_t length);
    void HandleHello(mg_connection* conn, Connection& connection, const nlohmann::json& hello);
    void HandleClose(Connection& connection);
    void WarnMalformed(Connection& connection, const std::string& reason);
    void Write(int deviceId, const std::string& text);
    static void WriteText(mg_connection* conn, const std::string& text);

    NetworkServerSettings _settings;
    PhoneListener& _listener;
    WebRoot _webRoot;
    mg_context* _context = nullptr;
    int _port = 0;

    // Guards the maps and every write to a connection, so a connection is never
    // written to after its close handler ran.
    std::mutex _connectionsMutex;
    std::map<int, mg_connection*> _devices;
    std::map<std::string, Connection*> _accounts;  // uuid → its current connection
    std::set<Connection*> _connections;            // every open WebSocket, before and after its hello
    int _unnamedPhones = 0;                        // numbers the phones that gave no nickname

    std::unique_ptr<Outbox> _outbox;
};

}  // namespace controller
