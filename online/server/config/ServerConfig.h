#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "online/server/http/HttpServer.h"
#include "online/server/security/RateLimits.h"
#include "online/server/storage/DatabaseUrl.h"
#include "online/server/validation/LevelRules.h"

namespace online {

// Everything the server is started with: the configuration file (--config,
// JSON), then the command line over it. Secrets are never part of the file
// itself: the telemetry API key comes from the file named by
// "telemetry_api_key_file" or the environment variable SPLITSLOPE_ONLINE_TELEMETRY_KEY,
// a database password from the PG* environment or ~/.pgpass.
struct ServerConfig {
    static constexpr int c_defaultPort = 8770;
    static constexpr const char* c_telemetryKeyVariable = "SPLITSLOPE_ONLINE_TELEMETRY_KEY";

    HttpServerSettings http;
    DatabaseUrl database{DatabaseUrl::Kind::Sqlite, "splitslope-online.sqlite"};
    size_t databasePool = 16;
    int drainTimeoutMs = 20000;
    std::optional<std::string> telemetryApiKey;  // none: /rest/matches and key-sent events are off
    RateLimit registrations{10, 20};             // per client address
    RateLimit writes{120, 60};                   // per console
    RateLimit reads{1200, 300};                  // per console
    LevelRules levels;
    std::string levelsSource;  // where the levels came from, for the start-up line
    // The game's data folder to derive the levels from when the configuration
    // lists none (default: "data" beside the executable).
    std::optional<std::filesystem::path> gameData;
    bool logRequests = false;

    // Reads the command line (and the file it names); none with a message in
    // `error` (or the help text, with `help` set).
    static std::optional<ServerConfig> FromCommandLine(const std::vector<std::string>& args,
                                                       std::string& error, bool& help);
    static std::string Usage();
};

}  // namespace online
