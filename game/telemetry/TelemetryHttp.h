#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/telemetry/CertificatePin.h"

namespace game {

// One blocking HTTP exchange with a telemetry endpoint over libcurl: http and
// https only, no redirects (an API key goes with every request), bounded by its
// timeouts and by the size of the answer it keeps.
struct TelemetryRequest {
    std::string method = "POST";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    long connectTimeoutMs = 3000;
    long timeoutMs = 10000;
    // With a pin the server's certificate must be that one; without, the system's
    // certificate authorities and the host name are checked.
    std::optional<CertificatePin> pin;
    std::size_t maxAnswerBytes = 64u << 20;
};

struct TelemetryAnswer {
    long status = 0;         // 0: no answer (error says why)
    std::string statusText;  // "201 Created" (the number alone when the server sends no reason)
    std::string body;
    std::string error;

    bool Answered() const { return status != 0; }
    bool Succeeded() const { return status >= 200 && status < 300; }
};

TelemetryAnswer SendTelemetryRequest(const TelemetryRequest& request);

// The endpoint as given when it can be used: an http or https address with a host,
// no user or password in it and no fragment; plain http only to this machine (the
// API key would cross the network readable). None, with the reason, otherwise.
std::optional<std::string> CheckTelemetryEndpoint(const std::string& url, std::string& problem);

}  // namespace game
