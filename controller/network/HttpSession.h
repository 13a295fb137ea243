#pragma once

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "controller/network/NetworkServerSettings.h"
#include "controller/network/PhoneGate.h"
#include "controller/network/WebRoot.h"

namespace controller {

// One HTTP request on the server's network thread: its headers must arrive
// within requestTimeout and fit maxRequestHeaderBytes (a body is never read).
// Page files are served from the web root; an upgrade on "/ws" from the page's
// own origin becomes a PhoneSession. Refusals carry a status and a reason the
// page can show: 403 for another origin, 503 "the game is full". One request
// per connection.
class HttpSession : public GateConnection, public std::enable_shared_from_this<HttpSession> {
  public:
    static constexpr const char* c_webSocketPath = "/ws";
    static constexpr const char* c_fullReason = "the game is full";

    HttpSession(boost::asio::ip::tcp::socket socket, std::string address, PhoneGate& gate,
                const WebRoot& webRoot, const NetworkServerSettings& settings);

    void Start();
    void Evict() override;

  private:
    using Response = boost::beast::http::response<boost::beast::http::string_body>;

    void OnHeader(boost::beast::error_code error);
    void HandleWebSocketPath();
    Response FileResponse(const std::string& path, bool withBody) const;
    Response TextResponse(boost::beast::http::status status, const std::string& text) const;
    void Answer(Response response);
    void Finish();

    boost::beast::tcp_stream _stream;
    boost::beast::flat_buffer _buffer;
    std::optional<boost::beast::http::request_parser<boost::beast::http::empty_body>> _parser;
    std::string _address;
    PhoneGate& _gate;
    const WebRoot& _webRoot;
    const NetworkServerSettings& _settings;
    uint64_t _id = 0;
    bool _finished = false;
    Response _response;
};

}  // namespace controller
