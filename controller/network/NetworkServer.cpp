/*
 * Runs the phone server's network thread: it accepts connections, gives each socket to an
 * HttpSession and has the gate flush its warnings once a second. Start binds the port and queues
 * the first accept and tick before the thread exists; Stop posts the shutdown to that thread and
 * joins it. Send posts too, so the gate is used from the network thread while that runs, and the
 * caller's side touches it directly after the join.
 */
#include "controller/network/NetworkServer.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <thread>

#include "controller/network/HttpSession.h"
#include "controller/network/LocalAddress.h"
#include "engine/core/Log.h"

namespace controller {

namespace asio = boost::asio;
using tcp = boost::asio::ip::tcp;

namespace {

constexpr auto c_housekeeping = std::chrono::seconds(1);
// After Stop() asks every socket to close, it waits at most this for the phones
// to answer before the network thread ends.
constexpr auto c_stopGrace = std::chrono::milliseconds(300);
constexpr auto c_stopPoll = std::chrono::milliseconds(5);
// Accepting failed (no file descriptors left): try again after this.
constexpr auto c_acceptRetry = std::chrono::milliseconds(100);

}  // namespace

struct NetworkServer::Running {
    explicit Running(NetworkServer& owner)
        : server(owner), acceptor(io), housekeeping(io), acceptRetry(io), stopping(io) {}

    void AcceptNext() {
        acceptor.async_accept([this](boost::system::error_code error, tcp::socket socket) {
            // Closing the acceptor aborts the pending accept, but one that had already completed
            // may still be queued without an error; is_open catches that one, so no session starts
            // during shutdown.
            if (error == asio::error::operation_aborted || !acceptor.is_open()) {
                return;
            }
            if (error) {
                // Accepting again at once would spin while the failure lasts. The wait leads back
                // to AcceptNext unless BeginStop cancelled it.
                acceptRetry.expires_after(c_acceptRetry);
                acceptRetry.async_wait([this](boost::system::error_code waitError) {
                    if (!waitError) {
                        AcceptNext();
                    }
                });
                return;
            }
            boost::system::error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            const tcp::endpoint peer = socket.remote_endpoint(ignored);
            std::make_shared<HttpSession>(std::move(socket), peer.address().to_string(), server._gate,
                                          server._webRoot, server._settings)
                ->Start();
            AcceptNext();
        });
    }

    void KeepHouse() {
        housekeeping.expires_after(c_housekeeping);
        housekeeping.async_wait([this](boost::system::error_code error) {
            if (!error) {
                server._gate.FlushWarnings(std::chrono::steady_clock::now());
                KeepHouse();
            }
        });
    }

    void BeginStop() {
        boost::system::error_code ignored;
        // Accepting and the timers stop first, so no new connection slips in behind CloseAll.
        acceptor.close(ignored);
        housekeeping.cancel();
        acceptRetry.cancel();
        server._gate.CloseAll();
        const auto deadline = std::chrono::steady_clock::now() + c_stopGrace;
        WaitForClosed(deadline);
    }

    // Polls against one fixed deadline: with 5 ms between looks and 300 ms of grace, about 60
    // rounds at most. A gate that is already empty ends it on the first call.
    void WaitForClosed(std::chrono::steady_clock::time_point deadline) {
        if (server._gate.IsEmpty() || std::chrono::steady_clock::now() >= deadline) {
            // The periodic flush is cancelled by now, so this one passes the latest possible time
            // to make warnings still held back count as due.
            server._gate.FlushWarnings(std::chrono::steady_clock::time_point::max());
            io.stop();
            return;
        }
        stopping.expires_after(c_stopPoll);
        stopping.async_wait([this, deadline](boost::system::error_code) { WaitForClosed(deadline); });
    }

    NetworkServer& server;
    // Declared before the acceptor and timers, which are built on it and must be destroyed first.
    asio::io_context io{1};
    tcp::acceptor acceptor;
    asio::steady_timer housekeeping;
    asio::steady_timer acceptRetry;
    asio::steady_timer stopping;
    std::thread thread;
};

NetworkServer::NetworkServer(NetworkServerSettings settings, PhoneListener& listener)
    : _settings(std::move(settings)), _webRoot(_settings.webRoot), _gate(_settings, listener) {}

NetworkServer::~NetworkServer() {
    Stop();
}

bool NetworkServer::Start() {
    if (_running) {
        return true;
    }
    auto running = std::make_unique<Running>(*this);
    boost::system::error_code error;
    const auto address = asio::ip::make_address(_settings.listen.BindHost(), error);
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(_settings.listen.port));
    if (!error) {
        running->acceptor.open(endpoint.protocol(), error);
    }
    if (!error) {
        running->acceptor.set_option(tcp::acceptor::reuse_address(true), error);
        running->acceptor.bind(endpoint, error);
    }
    if (!error) {
        running->acceptor.listen(asio::socket_base::max_listen_connections, error);
    }
    if (error) {
        engine::Log::Error("[Network] Could not listen on " + _settings.listen.ToText() + " (" +
                           error.message() + ")");
        return false;
    }
    _port = running->acceptor.local_endpoint().port();
    // Both leave work pending before the thread starts; run would return at once on an empty
    // context.
    running->AcceptNext();
    running->KeepHouse();
    // The unique_ptr moves into _running below, but the object stays where it is, so the thread
    // can keep its plain address.
    Running* raw = running.get();
    running->thread = std::thread([raw] { raw->io.run(); });
    _running = std::move(running);
    engine::Log::Info("[Network] Controller page at " + Url());
    return true;
}

void NetworkServer::Stop() {
    if (!_running) {
        return;
    }
    Running* raw = _running.get();
    asio::post(raw->io, [raw] { raw->BeginStop(); });
    // Returns once io.stop has ended run, even with handlers still pending. Stop must not be
    // called on the network thread, which cannot join itself.
    raw->thread.join();
    // Sessions still waiting on the network go with the io context's handlers.
    _running.reset();
    // Comes after the reset, when no handler is left that could still use the gate.
    _gate.ForgetSockets();
    _port = 0;
}

std::string NetworkServer::Url() const {
    return LocalAddress::UrlFor(_settings.listen, _port);
}

void NetworkServer::Send(int deviceId, std::string text) {
    if (_running) {
        asio::post(_running->io, [this, deviceId, text = std::move(text)]() mutable {
            _gate.Deliver(deviceId, std::move(text));
        });
    }
}

}  // namespace controller
