#pragma once

#include <cstddef>
#include <filesystem>

#include "controller/network/ListenAddress.h"

namespace controller {

// How the phone server listens and what it lets a phone do.
struct NetworkServerSettings {
    ListenAddress listen;
    // The controller page files (web/ of the installed game).
    std::filesystem::path webRoot = "web";
    // Larger WebSocket messages are dropped; a control message is about 60 bytes.
    size_t maxMessageBytes = 1024;
    // Per device: sustained messages per second and the burst allowed on top.
    double maxMessagesPerSecond = 150.0;
    double messageBurst = 150.0;
    // Open WebSocket connections at once (each holds one server thread).
    int maxConnections = 32;
};

}  // namespace controller
