/*
 * Serves one HTTP request per connection: a file of the web root, a short text answer, or the
 * handover of the socket to a PhoneSession. Start registers the request with the gate and reads
 * the header, OnHeader picks the answer, and Answer writes it and ends in Finish. The gate may
 * call Evict in between, so `_finished` marks the session as over and turns late callbacks into
 * no-ops. Pending operations hold a shared pointer to the session, which therefore must be owned
 * by a shared_ptr before Start is called.
 */
#include "controller/network/HttpSession.h"

#include <boost/beast/websocket.hpp>
#include <fstream>
#include <iterator>
#include <utility>

#include "controller/network/OriginCheck.h"
#include "controller/network/PhoneSession.h"

namespace controller {

namespace beast = boost::beast;
namespace http = boost::beast::http;

namespace {

// Nothing is cached across game versions, nothing is loaded from elsewhere,
// nothing is framed by other sites.
constexpr const char* c_contentSecurityPolicy =
    "default-src 'self'; connect-src 'self'; img-src 'self' data:; style-src 'self'; script-src 'self'; "
    "frame-ancestors 'none'";

}  // namespace

// The buffer size is 1024 bytes above the header limit that Start gives the parser, so the
// parser's limit, which OnHeader answers with a text, is the lower of the two.
HttpSession::HttpSession(boost::asio::ip::tcp::socket socket, std::string address, PhoneGate& gate,
                         const WebRoot& webRoot, const NetworkServerSettings& settings)
    : _stream(std::move(socket)),
      _buffer(settings.maxRequestHeaderBytes + 1024),
      _address(std::move(address)),
      _gate(gate),
      _webRoot(webRoot),
      _settings(settings) {}

void HttpSession::Start() {
    _id = _gate.AdmitRequest(weak_from_this(), _address);
    if (_finished) {
        return;  // the caps were met by this very request
    }
    _parser.emplace();
    _parser->header_limit(static_cast<std::uint32_t>(_settings.maxRequestHeaderBytes));
    // One deadline covers the whole header, so sending it byte by byte does not extend the time.
    _stream.expires_after(_settings.requestTimeout);
    http::async_read_header(
        _stream, _buffer, *_parser,
        [self = shared_from_this()](beast::error_code error, size_t) { self->OnHeader(error); });
}

void HttpSession::Evict() {
    _gate.Warn(_address, "[Network] Closed page requests",
               "[Network] Closed a page request from " + _address + ": too many requests are open");
    Finish();
}

void HttpSession::OnHeader(beast::error_code error) {
    // An eviction closes the stream while the read is pending; the read still completes and lands
    // here, with the request already released.
    if (_finished) {
        return;
    }
    if (error) {
        if (error == beast::error::timeout) {
            _gate.Warn(
                _address, "[Network] Closed slow page requests",
                "[Network] Closed a page request from " + _address + ": its headers did not arrive within " +
                    std::to_string(
                        std::chrono::duration_cast<std::chrono::seconds>(_settings.requestTimeout).count()) +
                    " s");
        }
        // An oversized header still gets an answer, as the connection is usable. Other errors, the
        // timeout included, just close it.
        if (error == http::error::header_limit) {
            Answer(TextResponse(http::status::request_header_fields_too_large, "request headers too large"));
            return;
        }
        Finish();
        return;
    }
    const auto& request = _parser->get();
    const std::optional<std::string> path =
        WebRoot::DecodeTarget(std::string_view(request.target().data(), request.target().size()));
    // This comes before the method check, so the socket path sees requests of any method;
    // is_upgrade accepts only GET.
    if (path && *path == c_webSocketPath) {
        HandleWebSocketPath();
        return;
    }
    const bool head = request.method() == http::verb::head;
    if (request.method() != http::verb::get && !head) {
        Answer(TextResponse(http::status::method_not_allowed, "Method Not Allowed"));
        return;
    }
    // A target that could not be decoded is answered like a missing file, with 404.
    const std::optional<WebRoot::File> file = path ? _webRoot.Resolve(*path) : std::nullopt;
    if (!file) {
        Answer(TextResponse(http::status::not_found, "Not Found"));
        return;
    }
    Response response = FileResponse(file->path.string(), !head);
    // FileResponse knows only the path, so the type found by Resolve is added here.
    response.set(http::field::content_type, file->contentType);
    Answer(std::move(response));
}

void HttpSession::HandleWebSocketPath() {
    const auto& request = _parser->get();
    if (!beast::websocket::is_upgrade(request)) {
        // The page asks here why its socket was refused.
        Answer(_gate.IsFull() ? TextResponse(http::status::service_unavailable, c_fullReason)
                              : TextResponse(http::status::upgrade_required, "the controller connection"));
        return;
    }
    const auto origin = request.find(http::field::origin);
    const auto host = request.find(http::field::host);
    // A request lacking either header is refused like one from a foreign page, because there is
    // nothing to compare.
    if (origin == request.end() || host == request.end() ||
        !OriginCheck::IsAllowed(std::string(origin->value()), std::string(host->value()))) {
        _gate.Warn(_address, "[Network] Refused connections from another origin",
                   "[Network] Refused a controller connection from another origin (" + _address + ")");
        Answer(TextResponse(http::status::forbidden, "only the game's own page may connect"));
        return;
    }
    if (_gate.IsFull()) {
        _gate.Warn(_address, "[Network] Refused phones",
                   "[Network] Refused a phone at " + _address + ": the game is full");
        Answer(TextResponse(http::status::service_unavailable, c_fullReason));
        return;
    }
    // From here the socket belongs to the phone. Setting the flag first keeps a later Finish from
    // closing the moved stream or releasing the request twice, and the release frees the page
    // request's place, since the connection now counts as a phone.
    _finished = true;
    _gate.ReleaseRequest(_id);
    auto phone = std::make_shared<PhoneSession>(std::move(_stream), _address, _gate, _settings);
    // The phone gets the parsed upgrade request, because its bytes have already been read from the
    // socket and the WebSocket handshake needs its headers.
    phone->Start(_parser->release());
}

HttpSession::Response HttpSession::FileResponse(const std::string& path, bool withBody) const {
    std::ifstream in(path, std::ios::binary);
    Response response{http::status::ok, 11};
    response.body().assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    response.set(http::field::cache_control, "no-cache");
    response.set("X-Content-Type-Options", "nosniff");
    response.set("X-Frame-Options", "DENY");
    response.set("Referrer-Policy", "no-referrer");
    response.set("Content-Security-Policy", c_contentSecurityPolicy);
    // Sets Content-Length from the body, so it has to run before a HEAD answer's body is cleared:
    // a 500-byte file reports 500 either way.
    response.prepare_payload();
    if (!withBody) {
        response.body().clear();  // HEAD: the length of what GET would send
    }
    return response;
}

HttpSession::Response HttpSession::TextResponse(http::status status, const std::string& text) const {
    Response response{status, 11};
    response.set(http::field::content_type, "text/plain; charset=utf-8");
    // These answers describe a passing state, such as a full game, so browsers must not store
    // them.
    response.set(http::field::cache_control, "no-store");
    response.body() = text;
    response.prepare_payload();
    return response;
}

void HttpSession::Answer(Response response) {
    // The write only refers to the response, so it is kept in a member until the handler has run;
    // a local would be gone by then.
    _response = std::move(response);
    _response.keep_alive(false);
    // Restarts the deadline, giving the answer its full time however long the header took. Finish
    // follows whether the write succeeds or fails.
    _stream.expires_after(_settings.requestTimeout);
    http::async_write(_stream, _response,
                      [self = shared_from_this()](beast::error_code, size_t) { self->Finish(); });
}

void HttpSession::Finish() {
    if (_finished) {
        return;
    }
    // Set before the gate is called, so a nested or later call returns at once and the request is
    // released only once.
    _finished = true;
    _gate.ReleaseRequest(_id);
    beast::error_code ignored;
    // Ends the sending side before the close. The peer may already be gone, so an error here
    // changes nothing.
    _stream.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
    _stream.close();
}

}  // namespace controller
