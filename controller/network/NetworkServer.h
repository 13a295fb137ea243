#pragma once

#include <memory>
#include <string>

#include "controller/network/NetworkServerSettings.h"
#include "controller/network/PhoneGate.h"
#include "controller/network/PhoneListener.h"
#include "controller/network/WebRoot.h"

namespace controller {

// The phones' way in: an HTTP server (Boost.Beast over Boost.Asio) that serves
// the controller page from the web root and a WebSocket endpoint "/ws" for the
// page's hello and its control messages.
//
// Everything runs on one network thread of the server's own: accepting,
// reading, checking (origin, size, rate, JSON shape, known controls), writing.
// Only clean traffic reaches the listener, so a flooding phone costs the main
// loop nothing. Send() only hands a text to that thread; it never waits for a
// socket. Memory stays bounded whatever arrives: every limit is in
// NetworkServerSettings.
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
    NetworkServer(NetworkServerSettings settings, PhoneListener& listener);
    ~NetworkServer();
    NetworkServer(const NetworkServer&) = delete;
    NetworkServer& operator=(const NetworkServer&) = delete;

    // Starts listening; false (and an error log line) when the port cannot be bound.
    bool Start();
    // Reports every joined phone gone, closes every connection and joins the
    // network thread: nothing of the server runs or logs after it returns.
    void Stop();
    bool IsRunning() const { return _running != nullptr; }

    // The bound TCP port (the real one when 0 was asked for); 0 when not running.
    int Port() const { return _port; }
    // "http://HOST:PORT/", the address phones open.
    std::string Url() const;

    // Queues one text for a joined device; dropped when it has left meanwhile.
    void Send(int deviceId, std::string text);

    const NetworkServerSettings& Settings() const { return _settings; }

  private:
    struct Running;

    NetworkServerSettings _settings;
    WebRoot _webRoot;
    PhoneGate _gate;
    std::unique_ptr<Running> _running;
    int _port = 0;
};

}  // namespace controller
