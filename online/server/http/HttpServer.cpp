/*
 * Connects civetweb's C callbacks to a single C++ handler. Start() launches the worker threads and
 * registers OnRequest, which passes each request to Serve(); that builds an HttpRequest, calls the
 * handler and writes the result through Send(). Workers and Stop() share the _draining flag and
 * the _inFlight count, the latter guarded by _inFlightMutex. Serve() signals _idle whenever a
 * counted request ends, which is what Stop() waits on before it shuts civetweb down.
 */
#include "online/server/http/HttpServer.h"

#include <civetweb.h>
#include <strings.h>

#include <array>
#include <vector>

#include "online/server/ServerLog.h"

namespace online {
namespace {

// The non-zero result tells civetweb that the message has been dealt with, so it does not log it a
// second time itself.
int CivetwebLog(const mg_connection*, const char* message) {
    ServerLog::Warning(std::string("http: ") + message);
    return 1;
}

// Decides whether Serve() reads a body at all; for other methods, such as GET, the handler sees an
// empty one.
bool HasBody(const std::string& method) {
    return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE";
}

// The request's body, up to the limit; false when it is larger.
bool ReadBody(mg_connection* conn, size_t limit, std::string& body) {
    const mg_request_info* info = mg_get_request_info(conn);
    const char* encoding = mg_get_header(conn, "Transfer-Encoding");
    // A chunked request has no declared length either, so the header is what tells it from a
    // request without a body.
    const bool chunked = encoding != nullptr && strcasecmp(encoding, "chunked") == 0;
    if (info->content_length < 0 && !chunked) {
        return true;  // no body
    }
    // A declared length over the limit is refused before anything is read.
    if (info->content_length > static_cast<long long>(limit)) {
        return false;
    }
    std::array<char, 16384> buffer{};
    while (true) {
        const int n = mg_read(conn, buffer.data(), buffer.size());
        if (n <= 0) {
            return true;
        }
        body.append(buffer.data(), static_cast<size_t>(n));
        // A chunked body announces no total, so the sum is checked after each piece. The string
        // can therefore grow past the limit by at most one buffer, 16384 bytes, before the request
        // is refused.
        if (body.size() > limit) {
            return false;
        }
    }
}

}  // namespace

HttpServer::HttpServer(HttpServerSettings settings, Handler handler)
    : _settings(std::move(settings)), _handler(std::move(handler)) {}

std::unique_ptr<HttpServer> HttpServer::Start(const HttpServerSettings& settings, Handler handler,
                                              std::string& error) {
    // A function-local static is initialised once per process, even when several threads start
    // servers, so the library is set up a single time.
    static const bool initialised = (mg_init_library(0), true);
    (void)initialised;
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<HttpServer> server(new HttpServer(settings, std::move(handler)));
    // The option array below holds bare pointers into these strings, so they must stay alive and
    // unchanged until mg_start() returns.
    const std::string ports = settings.host + ":" + std::to_string(settings.port);
    const std::string threads = std::to_string(std::max(1, settings.threads));
    const std::string requestTimeout = std::to_string(settings.requestTimeoutMs);
    const std::string keepAliveTimeout = std::to_string(settings.keepAliveTimeoutMs);
    // Name and value alternate, and a null pointer ends the list: 8 pairs plus the end make 17. A
    // new option raises the size by 2.
    std::array<const char*, 17> options = {"listening_ports",
                                           ports.c_str(),
                                           "num_threads",
                                           threads.c_str(),
                                           "request_timeout_ms",
                                           requestTimeout.c_str(),
                                           "keep_alive_timeout_ms",
                                           keepAliveTimeout.c_str(),
                                           "enable_keep_alive",
                                           "yes",
                                           "tcp_nodelay",
                                           "1",
                                           "max_request_size",
                                           "16384",
                                           "enable_directory_listing",
                                           "no",
                                           nullptr};
    mg_callbacks callbacks{};
    callbacks.log_message = &CivetwebLog;
    server->_context = mg_start(&callbacks, server.get(), options.data());
    if (server->_context == nullptr) {
        error = "cannot listen on " + ports;
        return nullptr;
    }
    // With port 0 the system picks a free one, so the real number has to be asked for after the
    // start.
    std::array<mg_server_port, 4> bound{};
    if (mg_get_server_ports(server->_context, static_cast<int>(bound.size()), bound.data()) > 0) {
        server->_port = bound[0].port;
    }
    // "/" covers every path. civetweb keeps the raw server pointer, which stays valid when the
    // unique_ptr is moved, because the object itself does not move.
    mg_set_request_handler(server->_context, "/", &HttpServer::OnRequest, server.get());
    return server;
}

HttpServer::~HttpServer() {
    Stop(std::chrono::milliseconds(0));
}

std::string HttpServer::Url() const {
    const std::string host = _settings.host == "0.0.0.0" ? "127.0.0.1" : _settings.host;
    return "http://" + host + ":" + std::to_string(_port);
}

bool HttpServer::Stop(std::chrono::milliseconds drainTimeout) {
    if (_context == nullptr) {
        return true;
    }
    // Set before the wait, so that new requests are turned away instead of keeping the count above
    // zero.
    _draining = true;
    bool drained = false;
    {
        // The lock must be released before mg_stop(): that call waits for the workers, and a
        // worker needs this mutex to count itself out, so holding it would deadlock.
        std::unique_lock lock(_inFlightMutex);
        drained = _idle.wait_for(lock, drainTimeout, [this] { return _inFlight == 0; });
    }
    mg_stop(_context);  // joins every thread; no handler runs after this
    // Makes a second Stop(), such as the destructor's, return at once.
    _context = nullptr;
    return drained;
}

int HttpServer::OnRequest(mg_connection* conn, void* self) {
    return static_cast<HttpServer*>(self)->Serve(conn);
}

int HttpServer::Serve(mg_connection* conn) {
    if (_draining) {
        HttpResponse closing =
            HttpResponse::Error(503, "shutting_down", "The server is shutting down; try again.");
        closing.headers.emplace_back("Retry-After", "1");
        Send(conn, closing, true);
        return 503;
    }
    {
        std::lock_guard lock(_inFlightMutex);
        ++_inFlight;
    }
    // Counts the request out on every way out of Serve(), including the 413 return and an
    // exception. As it runs at scope exit, the request stays in flight until Send() has returned.
    struct Done {
        HttpServer* server;
        ~Done() {
            {
                std::lock_guard lock(server->_inFlightMutex);
                --server->_inFlight;
            }
            server->_idle.notify_all();
        }
    } done{this};

    const mg_request_info* info = mg_get_request_info(conn);
    HttpRequest request;
    request.method = info->request_method != nullptr ? info->request_method : "";
    request.path = info->local_uri != nullptr ? info->local_uri : "";
    request.query = ParseQuery(info->query_string != nullptr ? info->query_string : "");
    request.remoteAddress = info->remote_addr;
    // The lambda holds the connection, so a handler must not keep it beyond its own call. The name
    // is copied into a string because a string_view need not end in a null character, which
    // civetweb expects.
    request.header = [conn](std::string_view name) -> std::optional<std::string> {
        const char* value = mg_get_header(conn, std::string(name).c_str());
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    };
    if (HasBody(request.method) && !ReadBody(conn, _settings.maxBodyBytes, request.body)) {
        // The rest of the body is not read, so the connection cannot carry another request.
        Send(conn,
             HttpResponse::Error(
                 413, "body_too_large",
                 "The request body is larger than " + std::to_string(_settings.maxBodyBytes) + " bytes."),
             true);
        return 413;
    }
    const HttpResponse response = _handler(request);
    Send(conn, response, false);
    return response.status;
}

void HttpServer::Send(mg_connection* conn, const HttpResponse& response, bool close) {
    const std::string body =
        response.rawJson ? *response.rawJson
                         : response.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    mg_response_header_start(conn, response.status);
    mg_response_header_add(conn, "Content-Type", "application/json; charset=utf-8", -1);
    mg_response_header_add(conn, "Content-Length", std::to_string(body.size()).c_str(), -1);
    mg_response_header_add(conn, "Cache-Control", "no-store", -1);
    mg_response_header_add(conn, "X-Content-Type-Options", "nosniff", -1);
    if (close) {
        mg_response_header_add(conn, "Connection", "close", -1);
    }
    for (const auto& [name, value] : response.headers) {
        mg_response_header_add(conn, name.c_str(), value.c_str(), -1);
    }
    mg_response_header_send(conn);
    mg_write(conn, body.data(), body.size());
}

}  // namespace online
