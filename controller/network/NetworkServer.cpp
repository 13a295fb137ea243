#include "controller/network/NetworkServer.h"

#include <civetweb.h>

#include <array>
#include <fstream>
#include <iterator>
#include <sstream>

#include "controller/network/AccountToken.h"
#include "controller/network/ControlMessage.h"
#include "controller/network/LocalAddress.h"
#include "controller/network/Nickname.h"
#include "controller/network/OriginCheck.h"
#include "controller/network/RateLimiter.h"
#include "engine/core/Log.h"

namespace controller {

namespace {

constexpr const char* c_webSocketPath = "/ws";
constexpr int c_opcodeMask = 0x0f;
constexpr int c_finalFragment = 0x80;

// Headers every served file carries: nothing is cached across game versions,
// nothing is loaded from elsewhere, nothing is framed by other sites.
constexpr const char* c_fileHeaders =
    "Cache-Control: no-cache\r\n"
    "X-Content-Type-Options: nosniff\r\n"
    "X-Frame-Options: DENY\r\n"
    "Referrer-Policy: no-referrer\r\n"
    "Content-Security-Policy: default-src 'self'; connect-src 'self'; img-src 'self' data:; "
    "style-src 'self'; script-src 'self'; frame-ancestors 'none'\r\n";

void SendStatus(mg_connection* conn, int status, const char* reason) {
    mg_printf(conn,
              "HTTP/1.1 %d %s\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: %zu\r\n"
              "Connection: close\r\n\r\n%s",
              status, reason, std::char_traits<char>::length(reason), reason);
}

int CivetwebLog(const mg_connection*, const char* message) {
    engine::Log::Warning(std::string("[Network] ") + message);
    return 1;
}

}  // namespace

struct NetworkServer::Connection {
    Connection(double perSecond, double burst) : limiter(perSecond, burst) {}

    int deviceId = 0;  // 0 until the hello was accepted
    RateLimiter limiter;
    bool reportedOversize = false;
    bool reportedMalformed = false;
};

NetworkServer::NetworkServer(NetworkServerSettings settings)
    : _settings(std::move(settings)), _webRoot(_settings.webRoot) {}

NetworkServer::~NetworkServer() {
    Stop();
}

bool NetworkServer::Start() {
    if (_context != nullptr) {
        return true;
    }
    static const bool initialised = (mg_init_library(0), true);
    (void)initialised;

    const std::string ports = _settings.listen.ToListeningPorts();
    const std::string threads = std::to_string(_settings.maxConnections + 8);
    std::array<const char*, 19> options = {
        "listening_ports",
        ports.c_str(),
        "num_threads",
        threads.c_str(),
        // Without it each small WebSocket frame waits for Nagle's algorithm (~40 ms).
        "tcp_nodelay",
        "1",
        "request_timeout_ms",
        "10000",
        "websocket_timeout_ms",
        "5000",
        "enable_websocket_ping_pong",
        "yes",
        "enable_keep_alive",
        "yes",
        "max_request_size",
        "8192",
        "enable_directory_listing",
        "no",
        nullptr,
    };
    mg_callbacks callbacks{};
    callbacks.log_message = &CivetwebLog;
    _context = mg_start(&callbacks, this, options.data());
    if (_context == nullptr) {
        engine::Log::Error("[Network] Could not listen on " + ports);
        return false;
    }
    std::array<mg_server_port, 4> bound{};
    const int count = mg_get_server_ports(_context, static_cast<int>(bound.size()), bound.data());
    _port = count > 0 ? bound[0].port : _settings.listen.port;

    mg_set_request_handler(_context, "/", &NetworkServer::OnHttpRequest, this);
    mg_set_websocket_handler(_context, c_webSocketPath, &NetworkServer::OnWebSocketConnect,
                             &NetworkServer::OnWebSocketReady, &NetworkServer::OnWebSocketData,
                             &NetworkServer::OnWebSocketClose, this);
    engine::Log::Info("[Network] Controller page at " + Url());
    return true;
}

void NetworkServer::Stop() {
    if (_context == nullptr) {
        return;
    }
    mg_stop(_context);  // joins every server thread; close handlers have run
    _context = nullptr;
    _port = 0;
}

std::string NetworkServer::Url() const {
    return LocalAddress::UrlFor(_settings.listen, _port);
}

bool NetworkServer::Send(int deviceId, const std::string& text) {
    std::lock_guard lock(_connectionsMutex);
    const auto found = _devices.find(deviceId);
    if (found == _devices.end()) {
        return false;
    }
    WriteLocked(found->second, text);
    return true;
}

void NetworkServer::Close(int deviceId) {
    std::lock_guard lock(_connectionsMutex);
    const auto found = _devices.find(deviceId);
    if (found != _devices.end()) {
        mg_websocket_write(found->second, MG_WEBSOCKET_OPCODE_CONNECTION_CLOSE, "", 0);
    }
}

std::vector<NetworkServerEvent> NetworkServer::TakeEvents() {
    std::vector<NetworkServerEvent> taken;
    std::lock_guard lock(_eventsMutex);
    taken.swap(_events);
    return taken;
}

bool NetworkServer::WaitForEvents(std::chrono::milliseconds timeout) {
    std::unique_lock lock(_eventsMutex);
    return _eventsQueued.wait_for(lock, timeout, [this] { return !_events.empty(); });
}

void NetworkServer::Queue(NetworkServerEvent event) {
    event.received = std::chrono::steady_clock::now();
    {
        std::lock_guard lock(_eventsMutex);
        _events.push_back(std::move(event));
    }
    _eventsQueued.notify_all();
}

void NetworkServer::WriteLocked(mg_connection* conn, const std::string& text) {
    mg_websocket_write(conn, MG_WEBSOCKET_OPCODE_TEXT, text.data(), text.size());
}

// --- HTTP -------------------------------------------------------------------

int NetworkServer::OnHttpRequest(mg_connection* conn, void* self) {
    return static_cast<NetworkServer*>(self)->HandleHttp(conn);
}

int NetworkServer::HandleHttp(mg_connection* conn) {
    const mg_request_info* request = mg_get_request_info(conn);
    const std::string method = request->request_method != nullptr ? request->request_method : "";
    if (method != "GET" && method != "HEAD") {
        SendStatus(conn, 405, "Method Not Allowed");
        return 405;
    }
    const std::optional<WebRoot::File> file =
        _webRoot.Resolve(request->local_uri != nullptr ? request->local_uri : "");
    std::string body;
    if (file) {
        std::ifstream in(file->path, std::ios::binary);
        body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (!file) {
        SendStatus(conn, 404, "Not Found");
        return 404;
    }
    mg_printf(conn, "HTTP/1.1 200 OK\r\nContent-Type: %s\r\nContent-Length: %zu\r\n%s\r\n",
              file->contentType.c_str(), body.size(), c_fileHeaders);
    if (method == "GET") {
        mg_write(conn, body.data(), body.size());
    }
    return 200;
}

// --- WebSocket --------------------------------------------------------------

int NetworkServer::OnWebSocketConnect(const mg_connection* conn, void* self) {
    return static_cast<NetworkServer*>(self)->AcceptUpgrade(conn) ? 0 : 1;
}

bool NetworkServer::AcceptUpgrade(const mg_connection* conn) {
    const char* origin = mg_get_header(conn, "Origin");
    const char* host = mg_get_header(conn, "Host");
    if (origin == nullptr || host == nullptr || !OriginCheck::IsAllowed(origin, host)) {
        engine::Log::Warning("[Network] Refused a controller connection from another origin");
        return false;
    }
    std::lock_guard lock(_connectionsMutex);
    if (_openConnections >= _settings.maxConnections) {
        engine::Log::Warning("[Network] Refused a controller connection: too many connections");
        return false;
    }
    ++_openConnections;
    mg_set_user_connection_data(conn, new Connection(_settings.maxMessagesPerSecond, _settings.messageBurst));
    return true;
}

void NetworkServer::OnWebSocketReady(mg_connection*, void*) {}

int NetworkServer::OnWebSocketData(mg_connection* conn, int flags, char* data, size_t length, void* self) {
    auto* connection = static_cast<Connection*>(mg_get_user_connection_data(conn));
    const int opcode = flags & c_opcodeMask;
    if (connection == nullptr || opcode == MG_WEBSOCKET_OPCODE_CONNECTION_CLOSE) {
        return 0;
    }
    if (opcode != MG_WEBSOCKET_OPCODE_TEXT && opcode != MG_WEBSOCKET_OPCODE_CONTINUATION &&
        opcode != MG_WEBSOCKET_OPCODE_BINARY) {
        return 1;  // ping and pong are civetweb's business
    }
    auto* server = static_cast<NetworkServer*>(self);
    if (opcode != MG_WEBSOCKET_OPCODE_TEXT || (flags & c_finalFragment) == 0) {
        // The page sends only whole text frames; binary and fragmented data is dropped.
        return server->HandleText(conn, *connection, nullptr, 0) ? 1 : 0;
    }
    return server->HandleText(conn, *connection, data, length) ? 1 : 0;
}

bool NetworkServer::HandleText(mg_connection* conn, Connection& connection, const char* data, size_t length) {
    const std::string who =
        connection.deviceId != 0 ? "device " + std::to_string(connection.deviceId) : "a new phone";
    switch (connection.limiter.Take(std::chrono::steady_clock::now())) {
        case RateLimiter::Verdict::Accept:
            break;
        case RateLimiter::Verdict::DropFirstOfBurst:
            engine::Log::Warning("[Network] Too many messages from " + who +
                                 "; dropping until it slows down");
            return true;
        case RateLimiter::Verdict::Drop:
            return true;
    }
    if (data == nullptr || length > _settings.maxMessageBytes) {
        if (!connection.reportedOversize) {
            connection.reportedOversize = true;
            engine::Log::Warning("[Network] Dropped an oversized or non-text message from " + who);
        }
        return true;
    }
    const nlohmann::json message = nlohmann::json::parse(data, data + length, nullptr, false);
    if (message.is_object() && message.contains("ping")) {
        const nlohmann::json pong{
            {"pong", message["ping"].is_number() ? message["ping"] : nlohmann::json(0)}};
        std::lock_guard lock(_connectionsMutex);
        WriteLocked(conn, pong.dump());
        return true;
    }
    if (connection.deviceId == 0) {
        if (message.is_object() && message.contains("hello") && message["hello"].is_object()) {
            HandleHello(conn, connection, message["hello"]);
        } else if (!connection.reportedMalformed) {
            connection.reportedMalformed = true;
            engine::Log::Warning("[Network] Dropped a message sent before the hello");
        }
        return true;
    }
    std::optional<nlohmann::json> control = ControlMessage::Validate(message);
    if (!control) {
        if (!connection.reportedMalformed) {
            connection.reportedMalformed = true;
            engine::Log::Warning("[Network] Dropped a malformed or unknown control message from " + who);
        }
        return true;
    }
    NetworkServerEvent event;
    event.kind = NetworkServerEvent::Kind::Message;
    event.deviceId = connection.deviceId;
    event.data = std::move(*control);
    Queue(std::move(event));
    return true;
}

void NetworkServer::HandleHello(mg_connection* conn, Connection& connection, const nlohmann::json& hello) {
    const auto text = [&](const char* key) {
        const auto found = hello.find(key);
        return found != hello.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    const auto storage = hello.find("storage");
    const bool keepsStorage = storage != hello.end() && storage->is_boolean() && storage->get<bool>();

    std::string token;
    std::string uuid;
    if (keepsStorage) {
        token = text("token");
        if (!AccountToken::IsWellFormed(token)) {
            token = AccountToken::Generate();
        }
        uuid = AccountToken::DeriveUuid(token);
    }
    NetworkServerEvent event;
    event.kind = NetworkServerEvent::Kind::Connect;
    event.uuid = uuid;
    {
        std::lock_guard lock(_connectionsMutex);
        connection.deviceId = _nextDeviceId++;
        _devices[connection.deviceId] = conn;
        event.deviceId = connection.deviceId;
        event.nickname = Nickname::Clean(text("nickname"));
        if (event.nickname.empty()) {
            event.nickname = "Player " + std::to_string(connection.deviceId);
        }
        nlohmann::json welcome{{"device_id", connection.deviceId}, {"nickname", event.nickname}};
        if (keepsStorage) {
            welcome["token"] = token;  // only ever back to the phone that owns it
        }
        WriteLocked(conn, nlohmann::json{{"welcome", welcome}}.dump());
    }
    Queue(std::move(event));
}

void NetworkServer::OnWebSocketClose(const mg_connection* conn, void* self) {
    auto* connection = static_cast<Connection*>(mg_get_user_connection_data(conn));
    if (connection == nullptr) {
        return;
    }
    static_cast<NetworkServer*>(self)->HandleClose(*connection);
    mg_set_user_connection_data(conn, nullptr);
    delete connection;
}

void NetworkServer::HandleClose(Connection& connection) {
    {
        std::lock_guard lock(_connectionsMutex);
        --_openConnections;
        if (connection.deviceId == 0) {
            return;
        }
        _devices.erase(connection.deviceId);
    }
    NetworkServerEvent event;
    event.kind = NetworkServerEvent::Kind::Disconnect;
    event.deviceId = connection.deviceId;
    Queue(std::move(event));
}

}  // namespace controller
