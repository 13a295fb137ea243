#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>

namespace controller {

// What the server threads hand to the main loop: a phone joined (after its hello),
// left, or sent a valid control message.
struct NetworkServerEvent {
    enum class Kind { Connect, Disconnect, Message };

    Kind kind = Kind::Message;
    int deviceId = 0;
    // Connect only: the account's uuid (empty for a guest) and the cleaned nickname.
    std::string uuid;
    std::string nickname;
    // Message only: the validated control message.
    nlohmann::json data;
    // When the server thread queued it (for delay measurements).
    std::chrono::steady_clock::time_point received;
};

}  // namespace controller
