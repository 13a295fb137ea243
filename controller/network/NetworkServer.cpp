/*
 * Serves the controller page over HTTP and carries phone messages over WebSockets, using
 * civetweb's worker threads. A socket passes the origin and count checks, gets a Connection, and
 * must send a hello before its messages reach the listener. Game texts go the other way through
 * the outbox, which calls Write to find the phone by device id. The sets of connections, devices
 * and accounts are shared between threads and changed under _connectionsMutex. Stop ends the
 * threads before it drops the outbox.
 */
#include "controller/network/NetworkServer.h"

#include <arpa/inet.h>
#include <civetweb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <fstream>
#include <iterator>
#include <thread>

#include "controller/client/DeviceMessageCheck.h"
#include "controller/network/AccountToken.h"
#include "controller/network/LocalAddress.h"
#include "controller/network/Nickname.h"
#include "controller/network/OriginCheck.h"
#include "controller/network/RateLimiter.h"
#include "engine/core/Log.h"

namespace controller {

namespace {

// The flags byte has the opcode in its low four bits and the final-fragment mark in its top bit:
// 0x81 is a whole text frame, opcode 1.
constexpr int c_opcodeMask = 0x0f;
constexpr int c_finalFragment = 0x80;
// Warnings about malformed messages: a few at once, then one a second at most.
constexpr double c_warningsPerSecond = 1.0;
constexpr double c_warningBurst = 3.0;

// Headers every served file carries: nothing is cached across game versions,
// nothing is loaded from elsewhere, nothing is framed by other sites.
constexpr const char* c_fileHeaders =
    "Cache-Control: no-cache\r\n"
    "X-Content-Type-Options: nosniff\r\n"
    "X-Frame-Options: DENY\r\n"
    "Referrer-Policy: no-referrer\r\n"
    "Content-Security-Policy: default-src 'self'; connect-src 'self'; img-src 'self' data:; "
    "style-src 'self'; script-src 'self'; frame-ancestors 'none'\r\n";

// The reason is both the status text and the body, so its length is the Content-Length.
void SendStatus(mg_connection* conn, int status, const char* reason) {
    mg_printf(conn,
              "HTTP/1.1 %d %s\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: %zu\r\n"
              "Connection: close\r\n\r\n%s",
              status, reason, std::char_traits<char>::length(reason), reason);
}

// Opens and closes one TCP connection to the server's own port.
void Knock(const ListenAddress& listen, int port) {
    // Failures are ignored here because Stop knocks again and again until the server has ended.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    const std::string host = listen.IsAllInterfaces() ? "127.0.0.1" : listen.BindHost();
    if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) == 1) {
        (void)connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    }
    close(fd);
}

int CivetwebLog(const mg_connection*, const char* message) {
    engine::Log::Warning(std::string("[Network] ") + message);
    // A nonzero result tells civetweb the message is handled, so it does not log it a second time.
    return 1;
}

}  // namespace

// State of one WebSocket, created in AcceptUpgrade and deleted in OnWebSocketClose. The connection
// and account collections hold plain pointers to it, so it must leave both before it is deleted.
// Since device id 0 means "not joined", the listener must not hand out 0 as an id.
struct NetworkServer::Connection {
    Connection(mg_connection* connection, double perSecond, double burst)
        : conn(connection), limiter(perSecond, burst), warnings(c_warningsPerSecond, c_warningBurst) {}

    mg_connection* conn;
    int deviceId = 0;  // 0 until the hello was accepted, and again once replaced
    std::string uuid;
    bool replaced = false;
    RateLimiter limiter;
    // Separate from the message limiter, so a phone within its message rate still cannot fill the
    // log with bad messages.
    RateLimiter warnings;

    std::string Name() const {
        return deviceId != 0 ? "device " + std::to_string(deviceId) : std::string("a phone before its hello");
    }
};

// The web root reads the member because the parameter has been moved from; _settings must
// therefore be declared before _webRoot.
NetworkServer::NetworkServer(NetworkServerSettings settings, PhoneListener& listener)
    : _settings(std::move(settings)), _listener(listener), _webRoot(_settings.webRoot) {}

NetworkServer::~NetworkServer() {
    Stop();
}

bool NetworkServer::Start() {
    if (_context != nullptr) {
        return true;
    }
    // A static local is initialised once per process, so further servers and restarts do not
    // repeat the library setup.
    static const bool initialised = (mg_init_library(0), true);
    (void)initialised;

    const std::string ports = _settings.listen.ToListeningPorts();
    // One thread per WebSocket and a few for page loads.
    const std::string threads = std::to_string(_settings.maxConnections + 16);
    // Nine name and value pairs plus the closing null make 19; a new option needs the size raised
    // by two. The array holds plain pointers into ports and threads, so both strings must live
    // until mg_start returns.
    std::array<const char*, 19> options = {
        "listening_ports",
        ports.c_str(),
        "num_threads",
        threads.c_str(),
        // civetweb writes a frame's header and payload separately; without this the
        // payload waits for the phone's delayed ACK (about 40 ms, Nagle's algorithm).
        "tcp_nodelay",
        "1",
        "request_timeout_ms",
        "10000",
        "websocket_timeout_ms",
        "5000",
        "enable_websocket_ping_pong",
        "yes",
        // Each open connection holds a worker thread: page files are few and
        // small, so they are not worth keeping idle connections for.
        "enable_keep_alive",
        "no",
        "max_request_size",
        "8192",
        "enable_directory_listing",
        "no",
        nullptr,
    };
    // Exists before any server thread does, so a handler that leads to Send finds it ready. It is
    // dropped again if the start fails.
    _outbox =
        std::make_unique<Outbox>([this](int deviceId, const std::string& text) { Write(deviceId, text); });
    mg_callbacks callbacks{};
    callbacks.log_message = &CivetwebLog;
    _context = mg_start(&callbacks, this, options.data());
    if (_context == nullptr) {
        _outbox.reset();
        engine::Log::Error("[Network] Could not listen on " + ports);
        return false;
    }
    std::array<mg_server_port, 4> bound{};
    const int count = mg_get_server_ports(_context, static_cast<int>(bound.size()), bound.data());
    // With port 0 configured, the bound port is the one the system picked, and Url and Knock need
    // that real number.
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
    {
        // Phones that hear the close answer at once, so the threads end quickly.
        std::lock_guard lock(_connectionsMutex);
        // The lock ends with this block. Holding it across mg_stop would deadlock, because mg_stop
        // waits for threads whose close handlers take the same mutex.
        for (Connection* connection : _connections) {
            mg_websocket_write(connection->conn, MG_WEBSOCKET_OPCODE_CONNECTION_CLOSE, "", 0);
        }
    }
    // civetweb's accept loop looks at its stop flag only between polls of up to
    // 2 s; knocking on the port wakes it, so stopping takes milliseconds.
    std::atomic<bool> stopped = false;
    std::thread knocker([this, &stopped] {
        while (!stopped) {
            Knock(_settings.listen, _port);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    mg_stop(_context);  // joins every server thread; close handlers have run
    stopped = true;
    // The knocker refers to the local flag and to _port, so it must end before the port is reset
    // and this function returns.
    knocker.join();
    _context = nullptr;
    // The close handlers have emptied _devices by now, so a text still queued finds no phone in
    // Write.
    _outbox.reset();
    _port = 0;
}

std::string NetworkServer::Url() const {
    return LocalAddress::UrlFor(_settings.listen, _port);
}

void NetworkServer::Send(int deviceId, std::string text) {
    // Without a running server the text is dropped.
    if (_outbox) {
        _outbox->Push(deviceId, std::move(text));
    }
}

void NetworkServer::Write(int deviceId, const std::string& text) {
    // Held through the write as well: HandleClose needs the same mutex before a connection is
    // deleted, so the socket found here stays valid. An id that has left or been replaced is
    // skipped silently.
    std::lock_guard lock(_connectionsMutex);
    const auto found = _devices.find(deviceId);
    if (found != _devices.end()) {
        WriteText(found->second, text);
    }
}

// Takes no lock itself; its callers hold _connectionsMutex.
void NetworkServer::WriteText(mg_connection* conn, const std::string& text) {
    mg_websocket_write(conn, MG_WEBSOCKET_OPCODE_TEXT, text.data(), text.size());
}

// --- HTTP -------------------------------------------------------------------

int NetworkServer::OnHttpRequest(mg_connection* conn, void* self) {
    return static_cast<NetworkServer*>(self)->HandleHttp(conn);
}

// Returns the status code it sent; a nonzero value tells civetweb the request is answered and
// needs no default handling.
int NetworkServer::HandleHttp(mg_connection* conn) {
    const mg_request_info* request = mg_get_request_info(conn);
    const std::string method = request->request_method != nullptr ? request->request_method : "";
    if (method != "GET" && method != "HEAD") {
        SendStatus(conn, 405, "Method Not Allowed");
        return 405;
    }
    const std::optional<WebRoot::File> file =
        _webRoot.Resolve(request->local_uri != nullptr ? request->local_uri : "");
    if (!file) {
        SendStatus(conn, 404, "Not Found");
        return 404;
    }
    std::ifstream in(file->path, std::ios::binary);
    // Read whole, because the length goes out in the headers before the body.
    const std::string body{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // c_fileHeaders ends with its own line break, so the last one in this format makes the blank
    // line that closes the headers.
    mg_printf(conn, "HTTP/1.1 200 OK\r\nContent-Type: %s\r\nContent-Length: %zu\r\n%s\r\n",
              file->contentType.c_str(), body.size(), c_fileHeaders);
    // HEAD gets the headers of a GET, including the length, but no body.
    if (method == "GET") {
        mg_write(conn, body.data(), body.size());
    }
    return 200;
}

// --- WebSocket --------------------------------------------------------------

int NetworkServer::OnWebSocketConnect(const mg_connection* conn, void* self) {
    // For civetweb, 0 accepts the upgrade and any other value refuses it.
    return static_cast<NetworkServer*>(self)->AcceptUpgrade(conn) ? 0 : 1;
}

bool NetworkServer::AcceptUpgrade(const mg_connection* conn) {
    const char* origin = mg_get_header(conn, "Origin");
    const char* host = mg_get_header(conn, "Host");
    if (origin == nullptr || host == nullptr || !OriginCheck::IsAllowed(origin, host)) {
        engine::Log::Warning("[Network] Refused a controller connection from another origin");
        return false;
    }
    // Covers both the count and the insert, so two phones arriving together cannot both take the
    // last place. Sockets before their hello and replaced ones count until they close.
    std::lock_guard lock(_connectionsMutex);
    if (static_cast<int>(_connections.size()) >= _settings.maxConnections) {
        engine::Log::Warning("[Network] Refused a controller connection: too many connections");
        return false;
    }
    // civetweb hands the same connection to the later callbacks, writable there.
    auto* connection = new Connection(const_cast<mg_connection*>(conn), _settings.maxMessagesPerSecond,
                                      _settings.messageBurst);
    _connections.insert(connection);
    // This pointer is how the data and close callbacks find their Connection again.
    mg_set_user_connection_data(conn, connection);
    return true;
}

// Nothing is sent at this point; the phone speaks first, with its hello.
void NetworkServer::OnWebSocketReady(mg_connection*, void*) {}

// Returning 0 makes civetweb close the socket, 1 keeps it open.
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
        server->HandleText(conn, *connection, nullptr, 0);
    } else {
        server->HandleText(conn, *connection, data, length);
    }
    return 1;
}

void NetworkServer::WarnMalformed(Connection& connection, const std::string& reason) {
    // Logs while the warning budget lasts, then announces the silence once, then drops without a
    // line until the budget recovers.
    switch (connection.warnings.Take(std::chrono::steady_clock::now())) {
        case RateLimiter::Verdict::Accept:
            engine::Log::Warning("[Network] Dropped a message from " + connection.Name() + ": " + reason);
            break;
        case RateLimiter::Verdict::DropFirstOfBurst:
            engine::Log::Warning("[Network] Dropping further bad messages from " + connection.Name() +
                                 " without a word");
            break;
        case RateLimiter::Verdict::Drop:
            break;
    }
}

// The cheap tests run first: the rate and size checks come before parsing, so a flood costs
// little. Pings count against the rate too.
void NetworkServer::HandleText(mg_connection* conn, Connection& connection, const char* data, size_t length) {
    if (connection.replaced) {
        return;  // its account plays on another page now
    }
    switch (connection.limiter.Take(std::chrono::steady_clock::now())) {
        case RateLimiter::Verdict::Accept:
            break;
        case RateLimiter::Verdict::DropFirstOfBurst:
            engine::Log::Warning("[Network] Too many messages from " + connection.Name() +
                                 "; dropping until it slows down");
            return;
        case RateLimiter::Verdict::Drop:
            return;
    }
    if (data == nullptr) {
        WarnMalformed(connection, "not a whole text frame");
        return;
    }
    if (length > _settings.maxMessageBytes) {
        WarnMalformed(connection, "message of " + std::to_string(length) + " bytes is over the limit of " +
                                      std::to_string(_settings.maxMessageBytes));
        return;
    }
    const std::string_view text(data, length);
    // With exceptions turned off, bad JSON gives a discarded value. That is no object, so it fails
    // the tests below and ends as a malformed message.
    const nlohmann::json message = nlohmann::json::parse(text, nullptr, false);
    // Answered before the hello as well. {"ping":5} gets {"pong":5}, and a ping that is no number
    // gets 0. The contains test is needed because [] on a constant object requires the key to
    // exist.
    if (message.is_object() && message.contains("ping")) {
        const nlohmann::json pong{
            {"pong", message["ping"].is_number() ? message["ping"] : nlohmann::json(0)}};
        std::lock_guard lock(_connectionsMutex);
        WriteText(conn, pong.dump());
        return;
    }
    if (connection.deviceId == 0) {
        if (message.is_object() && message.contains("hello") && message["hello"].is_object()) {
            HandleHello(conn, connection, message["hello"]);
        } else {
            WarnMalformed(connection, "sent before the hello");
        }
        return;
    }
    const DeviceMessageCheck::Result checked = DeviceMessageCheck::Check(text, _settings.maxMessageBytes);
    if (!checked.message) {
        WarnMalformed(connection, checked.reason);
        return;
    }
    // The check serves as a verdict; the listener receives the text as it arrived. The view points
    // into civetweb's buffer, so it is valid only during the call.
    _listener.PhoneSent(connection.deviceId, text);
}

// Turns an unjoined socket into a player: settle the account, retire an older page of that
// account, join the listener, then send the welcome.
void NetworkServer::HandleHello(mg_connection* conn, Connection& connection, const nlohmann::json& hello) {
    // A missing member and one that is no string both read as "".
    const auto text = [&](const char* key) {
        const auto found = hello.find(key);
        return found != hello.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    const auto storage = hello.find("storage");
    const bool keepsStorage = storage != hello.end() && storage->is_boolean() && storage->get<bool>();

    // A page that keeps its storage has an account: the token it presents, or a
    // new one when it has none (or one that is not ours).
    std::string token;
    // A page without storage keeps an empty uuid and stays out of _accounts, so it cannot replace
    // another page or be replaced.
    if (keepsStorage) {
        token = text("token");
        if (!AccountToken::IsWellFormed(token)) {
            token = AccountToken::Generate();
        }
        connection.uuid = AccountToken::DeriveUuid(token);
    }
    std::string nickname = Nickname::Clean(text("nickname"));

    // Held to the end, so the takeover and the join are one step to other threads. Write needs the
    // same mutex, so no queued text reaches the new device before its welcome. The listener is
    // called with the lock held and must not wait for anything that needs it.
    std::lock_guard lock(_connectionsMutex);
    if (!connection.uuid.empty()) {
        const auto previous = _accounts.find(connection.uuid);
        if (previous != _accounts.end()) {
            // The same account on a newer page (a reload, a phone back from sleep):
            // the old page steps down so the player is in the game once.
            Connection& old = *previous->second;
            // The old device leaves before the new one joins, so the listener does not have the
            // account twice. Clearing the id keeps the old socket's later HandleClose from
            // reporting the same departure again.
            _devices.erase(old.deviceId);
            _listener.PhoneLeft(old.deviceId);
            old.deviceId = 0;
            old.replaced = true;
            WriteText(old.conn, R"({"replaced":true})");
            mg_websocket_write(old.conn, MG_WEBSOCKET_OPCODE_CONNECTION_CLOSE, "", 0);
        }
        _accounts[connection.uuid] = &connection;
    }
    if (nickname.empty()) {
        // The counter is not lowered when a phone leaves, so a later unnamed phone gets a new
        // number.
        nickname = "Player " + std::to_string(++_unnamedPhones);
    }
    const int deviceId = _listener.PhoneJoined(nickname, connection.uuid);
    connection.deviceId = deviceId;
    _devices[deviceId] = conn;
    // The nickname goes back because cleaning or the fallback may have changed what the page sent.
    nlohmann::json welcome{{"device_id", deviceId}, {"nickname", nickname}};
    if (keepsStorage) {
        welcome["token"] = token;  // only ever back to the page that owns it
    }
    WriteText(conn, nlohmann::json{{"welcome", welcome}}.dump());
}

void NetworkServer::OnWebSocketClose(const mg_connection* conn, void* self) {
    auto* connection = static_cast<Connection*>(mg_get_user_connection_data(conn));
    if (connection == nullptr) {
        return;
    }
    // Must come before the delete: it removes the pointer from the shared collections under the
    // lock, so Stop or a new hello cannot reach freed memory.
    static_cast<NetworkServer*>(self)->HandleClose(*connection);
    mg_set_user_connection_data(conn, nullptr);
    delete connection;
}

void NetworkServer::HandleClose(Connection& connection) {
    std::lock_guard lock(_connectionsMutex);
    _connections.erase(&connection);
    const auto account = _accounts.find(connection.uuid);
    // After a takeover the entry belongs to the newer page. Comparing the pointers keeps the old
    // page's close from removing it.
    if (account != _accounts.end() && account->second == &connection) {
        _accounts.erase(account);
    }
    // An id of 0 means no hello was accepted or the takeover has already reported the departure.
    if (connection.deviceId != 0) {
        _devices.erase(connection.deviceId);
        _listener.PhoneLeft(connection.deviceId);
    }
}

}  // namespace controller
