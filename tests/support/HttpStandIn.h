/*
 * A thread of its own accepts loopback connections one after another, reads a single request from
 * each, records it and sends the reply, while the test thread looks at the records. The
 * constructor binds and listens before it starts that thread, so a client may connect as soon as
 * the object exists. The recorded requests are shared under a mutex, and a condition variable
 * tells waiting tests of each new one. The destructor sets the stop flag, wakes the blocked accept
 * with a connection of its own and joins the thread.
 */
#pragma once

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/TestCertificate.h"

namespace testsupport {

struct HttpStandInRequest {
    std::string method;
    std::string target;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;

    // The lookup is exact, so `name` must be in lower case: "content-type" matches where
    // "Content-Type" does not. A missing header reads as an empty string, the same as one sent
    // with an empty value.
    std::string Header(const std::string& name) const {
        const auto found = headers.find(name);
        return found == headers.end() ? std::string() : found->second;
    }
};
struct HttpStandInAnswer {
    unsigned status = 201;
    std::string body = R"({"stored": 1})";
};
struct HttpStandInOptions {
    std::optional<TestCertificate> tls;
    bool silent = false;
    // Runs on the server thread, so state it shares with the test needs its own locking.
    std::function<HttpStandInAnswer(const HttpStandInRequest&)> answer;  // none: Answer{}
};

// A small HTTP server on 127.0.0.1 that records every request it gets and answers
// each with a fixed status and body (or an answer function), for tests of what the
// game sends. With a certificate it speaks TLS; silent, it reads requests and never
// answers (a server that hangs). One connection at a time, one request each.
class HttpStandIn {
  public:
    using Request = HttpStandInRequest;
    using Answer = HttpStandInAnswer;
    using Options = HttpStandInOptions;

    static Options Silent() {
        Options options;
        options.silent = true;
        return options;
    }
    static Options Tls(TestCertificate certificate) {
        Options options;
        options.tls = std::move(certificate);
        return options;
    }
    static Options Answering(std::function<Answer(const Request&)> answer) {
        Options options;
        options.answer = std::move(answer);
        return options;
    }

    HttpStandIn() : HttpStandIn(Options{}) {}
    // Port 0 lets the system pick a free port, which is read back after the bind; tests running
    // side by side therefore do not compete for a fixed number.
    explicit HttpStandIn(Options options) : _options(std::move(options)) {
        namespace ip = boost::asio::ip;
        _acceptor.open(ip::tcp::v4());
        _acceptor.set_option(ip::tcp::acceptor::reuse_address(true));
        _acceptor.bind(ip::tcp::endpoint(ip::make_address("127.0.0.1"), 0));
        _acceptor.listen();
        _port = _acceptor.local_endpoint().port();
        // The certificate has to be in the context before the thread starts, because each TLS
        // stream is built from that context.
        if (_options.tls) {
            _tls.use_certificate_chain(boost::asio::buffer(_options.tls->certificatePem));
            _tls.use_private_key(boost::asio::buffer(_options.tls->privateKeyPem),
                                 boost::asio::ssl::context::pem);
        }
        // Started last, when the acceptor, port and TLS context are ready; the thread uses them
        // without a lock.
        _thread = std::thread([this] { Serve(); });
    }

    // The flag goes up before the connection is made: accept returns because of that connection,
    // and Serve then has to see the flag and leave its loop. The join also waits for an exchange
    // still in progress.
    ~HttpStandIn() {
        _stop = true;
        boost::system::error_code ignored;
        boost::asio::ip::tcp::socket wake(_io);
        wake.connect({boost::asio::ip::make_address("127.0.0.1"), _port}, ignored);
        _thread.join();
        // Closes the connections a silent server kept open. The server thread fills this list
        // without a lock, so it is touched here after the join.
        _held.clear();
    }
    HttpStandIn(const HttpStandIn&) = delete;
    HttpStandIn& operator=(const HttpStandIn&) = delete;

    int Port() const { return _port; }
    std::string Url(const std::string& path) const {
        return std::string(_options.tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(_port) + path;
    }
    // Returns a copy made under the lock, so the caller can go through it while more requests
    // arrive.
    std::vector<Request> Requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    // Waits until `count` requests have come, at most `limit`.
    bool WaitForRequests(size_t count, std::chrono::milliseconds limit) const {
        // `count` is the total since construction, not the number of new requests, so requests
        // that came before the call count too.
        std::unique_lock lock(_mutex);
        return _arrived.wait_for(lock, limit, [&] { return _requests.size() >= count; });
    }
    // Counts accepted connections, including those that fail the TLS handshake or never send a
    // whole request, so it can be higher than the number of recorded requests.
    int Connections() const { return _connections; }

  private:
    void Serve() {
        while (!_stop) {
            boost::asio::ip::tcp::socket socket(_io);
            boost::system::error_code error;
            _acceptor.accept(socket, error);
            // Checked before the counter goes up, so the destructor's waking connection is neither
            // counted nor read.
            if (_stop) {
                break;
            }
            if (error) {
                continue;
            }
            ++_connections;
            if (_options.tls) {
                // Shared ownership lets Exchange keep a silent connection beyond this loop pass;
                // otherwise the last reference goes here and the socket closes.
                auto stream = std::make_shared<boost::asio::ssl::stream<boost::asio::ip::tcp::socket>>(
                    std::move(socket), _tls);
                stream->handshake(boost::asio::ssl::stream_base::server, error);
                // A failed handshake, as when the client refuses the certificate, drops the
                // connection without a recorded request.
                if (!error) {
                    Exchange(stream);
                }
            } else {
                Exchange(std::make_shared<boost::asio::ip::tcp::socket>(std::move(socket)));
            }
        }
    }

    template <class Stream>
    void Exchange(const std::shared_ptr<Stream>& stream) {
        namespace http = boost::beast::http;
        boost::beast::flat_buffer buffer;
        http::request<http::string_body> incoming;
        boost::system::error_code error;
        http::read(*stream, buffer, incoming, error);
        if (error) {
            return;
        }
        Request request;
        request.method = std::string(incoming.method_string());
        request.target = std::string(incoming.target());
        for (const auto& field : incoming) {
            std::string name(field.name_string());
            // The cast to unsigned char matters, since tolower is undefined for negative char
            // values.
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            // When a header is repeated, the later value replaces the earlier one.
            request.headers[name] = std::string(field.value());
        }
        request.body = incoming.body();
        {
            // Recorded before the answer is written, so a client that has its answer can rely on
            // the request being in Requests(). The lock ends with this block, leaving the answer
            // function free to call Requests() itself.
            std::lock_guard lock(_mutex);
            _requests.push_back(request);
        }
        _arrived.notify_all();
        if (_options.silent) {
            _held.push_back(stream);  // open until the stand-in goes
            return;
        }
        const Answer answer = _options.answer ? _options.answer(request) : Answer{};
        http::response<http::string_body> response{static_cast<http::status>(answer.status),
                                                   incoming.version()};
        response.set(http::field::content_type, "application/json");
        response.body() = answer.body;
        response.keep_alive(false);
        // Sets Content-Length from the body, so it has to follow the body assignment.
        response.prepare_payload();
        http::write(*stream, response, error);
    }

    Options _options;
    boost::asio::io_context _io;
    boost::asio::ip::tcp::acceptor _acceptor{_io};
    boost::asio::ssl::context _tls{boost::asio::ssl::context::tls_server};
    unsigned short _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<int> _connections{0};
    mutable std::mutex _mutex;
    mutable std::condition_variable _arrived;
    std::vector<Request> _requests;
    // The void pointer holds plain and TLS streams alike, and shared_ptr still runs the right
    // destructor for each.
    std::vector<std::shared_ptr<void>> _held;
    std::thread _thread;
};

}  // namespace testsupport
