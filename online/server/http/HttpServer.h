#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "online/server/http/HttpRequest.h"
#include "online/server/http/HttpResponse.h"

struct mg_connection;
struct mg_context;

namespace online {

struct HttpServerSettings {
    std::string host = "127.0.0.1";  // IPv4 address to bind ("0.0.0.0": every interface)
    int port = 8770;                 // 0: a free port (tests)
    int threads = 64;                // requests served at once
    int requestTimeoutMs = 10000;    // to send a whole request
    int keepAliveTimeoutMs = 2000;   // an idle connection is closed after this
    size_t maxBodyBytes = 1 << 20;   // larger bodies are refused (413) unread
};

// The HTTP side of the service, on civetweb: a pool of threads, each serving one
// connection at a time, every request handed to one handler with its body read.
// Stop() shuts down gracefully: requests that arrive from then on are answered
// 503 at once, the ones in flight finish (their answers are sent), then the
// threads stop.
class HttpServer {
  public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    // None with a reason when the address cannot be listened on.
    static std::unique_ptr<HttpServer> Start(const HttpServerSettings& settings, Handler handler,
                                             std::string& error);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    int Port() const { return _port; }
    std::string Url() const;

    // Waits for the requests in flight at most drainTimeout; true when they all
    // finished in time.
    bool Stop(std::chrono::milliseconds drainTimeout);

  private:
    HttpServer(HttpServerSettings settings, Handler handler);
    static int OnRequest(mg_connection* conn, void* self);
    int Serve(mg_connection* conn);
    static void Send(mg_connection* conn, const HttpResponse& response, bool close);

    HttpServerSettings _settings;
    Handler _handler;
    mg_context* _context = nullptr;
    int _port = 0;
    std::atomic<bool> _draining{false};
    std::mutex _inFlightMutex;
    std::condition_variable _idle;
    int _inFlight = 0;
};

}  // namespace online
