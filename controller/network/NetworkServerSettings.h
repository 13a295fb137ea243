#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>

#include "controller/network/ListenAddress.h"

namespace controller {

// How the phone server listens and what it lets a phone, or anyone else on the
// network, do. docs/network.md lists every limit.
struct NetworkServerSettings {
    using Duration = std::chrono::milliseconds;

    ListenAddress listen;
    // The controller page files (web/ of the installed game).
    std::filesystem::path webRoot = "web";

    // A WebSocket message whose frame announces more ends the connection (close
    // code 1009) before its payload is read; a control message is about 60 bytes.
    size_t maxMessageBytes = 1024;
    // Per device: sustained messages per second and the burst allowed on top.
    double maxMessagesPerSecond = 150.0;
    double messageBurst = 150.0;
    // Phones that said hello: the players' slots. One more is refused with
    // "the game is full".
    static constexpr int c_defaultMaxPhones = 16;
    int maxPhones = c_defaultMaxPhones;
    // Sockets that have not said hello yet, per remote address and in all; a
    // newcomer over either cap closes the oldest one waiting.
    int maxWaitingPerAddress = 4;
    int maxWaiting = 32;
    // Page requests in flight, per remote address and in all (same rule).
    int maxRequestsPerAddress = 32;
    int maxRequests = 256;
    // Request line and headers of one HTTP request.
    size_t maxRequestHeaderBytes = 8192;
    // Texts queued for a phone that does not read them; over this it is closed.
    size_t maxQueuedBytes = 256 * 1024;

    // A request's headers must have arrived within this; so must a socket's hello.
    Duration requestTimeout{5000};
    Duration helloTimeout{5000};
    // A WebSocket that hears nothing for this long is closed (it is pinged at
    // half of it); a close handshake may take at most closeTimeout.
    Duration idleTimeout{15000};
    Duration closeTimeout{5000};
};

}  // namespace controller
