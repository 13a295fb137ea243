/*
 * Builds the server's start-up settings in layers over the defaults in ServerConfig.
 * FromCommandLine collects the arguments, lets ApplyFile overwrite the defaults from the JSON
 * file, then applies a given --listen and --db on top. The telemetry key can still come from the
 * environment after that, and DeriveLevels runs last, only when no level rules are set by then.
 * The steps report failure by their return value and share one `error` string for the reason; the
 * first failure ends the run, so the caller gets a complete configuration or none.
 */
#include "online/server/config/ServerConfig.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace online {
namespace {

bool ParseListen(const std::string& text, HttpServerSettings& http, std::string& error) {
    const size_t colon = text.rfind(':');
    const std::string host = colon == std::string::npos ? text : text.substr(0, colon);
    const std::string port = colon == std::string::npos ? "" : text.substr(colon + 1);
    int number = ServerConfig::c_defaultPort;
    if (!port.empty()) {
        try {
            size_t used = 0;
            number = std::stoi(port, &used);
            // stoi stops at the first character it cannot use, so "80x" gives 80 with `used` at 2
            // against a size of 3 and is refused. The throw joins the path of stoi's own
            // exceptions for non-numbers and overflow, so one message covers them all.
            if (used != port.size() || number < 0 || number > 65535) {
                throw std::invalid_argument(port);
            }
        } catch (const std::exception&) {
            error = "--listen: '" + port + "' is not a port";
            return false;
        }
    }
    // Host names are not resolved: "localhost" is the one word translated here, and other names
    // fail the octet check below.
    std::string bind = host.empty() ? "0.0.0.0" : host == "localhost" ? "127.0.0.1" : host;
    int parts = 0;
    std::istringstream octets(bind);
    for (std::string octet; std::getline(octets, octet, '.'); ++parts) {
        // The length and digit tests come before stoi, so it sees one to three digits and cannot
        // throw.
        if (octet.empty() || octet.size() > 3 || octet.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(octet) > 255) {
            // A bad octet spoils the count instead of leaving the loop: "1.x.3.4" ends at -97, not
            // 4.
            parts = -100;
        }
    }
    if (parts != 4) {
        error = "--listen: '" + host + "' is not an IPv4 address (ADDR:PORT, e.g. 0.0.0.0:8770)";
        return false;
    }
    http.host = bind;
    http.port = number;
    return true;
}

// Only the first line counts as the key. A trailing carriage return is stripped along with
// trailing spaces, so a file with Windows line ends gives the same key; leading spaces stay part
// of it.
std::optional<std::string> ReadKeyFile(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read the telemetry API key file " + path;
        return std::nullopt;
    }
    std::string key;
    std::getline(file, key);
    while (!key.empty() && (key.back() == '\r' || key.back() == ' ')) {
        key.pop_back();
    }
    if (key.empty()) {
        error = "the telemetry API key file " + path + " is empty";
        return std::nullopt;
    }
    return key;
}

// An absent entry is no error and keeps the values already in `limit`. A present one must give
// both numbers, since it replaces the pair as a whole.
bool ReadLimit(const nlohmann::json& limits, const char* name, RateLimit& limit, std::string& error) {
    if (!limits.contains(name)) {
        return true;
    }
    const nlohmann::json& value = limits[name];
    // is_object() comes first because value() throws on other types. A missing member becomes
    // null, which is not a number, so it fails the same test as a wrongly typed one.
    if (!value.is_object() || !value.value("per_minute", nlohmann::json()).is_number() ||
        !value.value("burst", nlohmann::json()).is_number()) {
        error = std::string("rate_limits.") + name + " needs per_minute and burst numbers";
        return false;
    }
    limit = {value["per_minute"].get<double>(), value["burst"].get<double>()};
    return true;
}

// Keys the document lacks keep the value config already has, and unknown keys are ignored. Fields
// are written as they are read, so after a failure config may be partly changed and must be
// dropped, as FromCommandLine does.
bool ApplyFile(const std::filesystem::path& path, ServerConfig& config, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read the configuration " + path.string();
        return false;
    }
    // With exceptions turned off, a syntax error yields a discarded value, which is not an object,
    // so broken JSON and a top-level array end in the same message.
    const nlohmann::json doc = nlohmann::json::parse(file, nullptr, false);
    if (!doc.is_object()) {
        error = path.string() + " is not a JSON object";
        return false;
    }
    // get() and value() throw when a member has the wrong type, such as text for "threads"; the
    // catch below turns that into an error naming the file.
    try {
        if (doc.contains("listen") && !ParseListen(doc["listen"].get<std::string>(), config.http, error)) {
            return false;
        }
        if (doc.contains("db")) {
            std::optional<DatabaseUrl> url = DatabaseUrl::Parse(doc["db"].get<std::string>(), error);
            if (!url) {
                return false;
            }
            config.database = *url;
        }
        config.http.threads = doc.value("threads", config.http.threads);
        config.databasePool = doc.value("db_pool", config.databasePool);
        config.http.requestTimeoutMs = doc.value("request_timeout_ms", config.http.requestTimeoutMs);
        config.http.keepAliveTimeoutMs = doc.value("keep_alive_timeout_ms", config.http.keepAliveTimeoutMs);
        config.http.maxBodyBytes = doc.value("max_body_bytes", config.http.maxBodyBytes);
        config.drainTimeoutMs = doc.value("drain_timeout_ms", config.drainTimeoutMs);
        config.logRequests = doc.value("log_requests", config.logRequests);
        // A key file that is named but unusable fails the whole configuration. The environment
        // variable is tried only when the document names no key file.
        if (doc.contains("telemetry_api_key_file")) {
            config.telemetryApiKey = ReadKeyFile(doc["telemetry_api_key_file"].get<std::string>(), error);
            if (!config.telemetryApiKey) {
                return false;
            }
        }
        if (doc.contains("rate_limits")) {
            const nlohmann::json& limits = doc["rate_limits"];
            if (!ReadLimit(limits, "registrations", config.registrations, error) ||
                !ReadLimit(limits, "writes", config.writes, error) ||
                !ReadLimit(limits, "reads", config.reads, error)) {
                return false;
            }
        }
        // A present section replaces the rules as a whole. If it yields none, Size() is 0 and
        // FromCommandLine still derives them from the game data.
        if (doc.contains("levels")) {
            std::optional<LevelRules> levels = LevelRules::FromJson(doc["levels"], error);
            if (!levels) {
                return false;
            }
            config.levels = std::move(*levels);
            config.levelsSource = path.string();
        }
        if (doc.contains("game_data")) {
            config.gameData = doc["game_data"].get<std::string>();
        }
    } catch (const nlohmann::json::exception& e) {
        error = path.string() + ": " + e.what();
        return false;
    }
    return true;
}

// The levels of the game's data folder (the one beside the executable unless
// named), when the configuration listed none.
bool DeriveLevels(ServerConfig& config, const std::filesystem::path& folder, std::string& error) {
    auto data = engine::DataFolder::Open(folder);
    if (!data) {
        error = "no levels in the configuration and no game data folder to derive them from (" +
                data.Error() + ")";
        return false;
    }
    std::string warnings;
    // Warnings do not fail the derivation: they are appended to levelsSource, without their last
    // character.
    std::optional<LevelRules> levels = LevelRules::FromGameData(*data, error, warnings);
    if (!levels) {
        return false;
    }
    config.levels = std::move(*levels);
    config.levelsSource = "derived from " + folder.string();
    if (!warnings.empty()) {
        config.levelsSource += " (" + warnings.substr(0, warnings.size() - 1) + ")";
    }
    return true;
}

}  // namespace

std::string ServerConfig::Usage() {
    // The port in this text is typed out, so it has to change together with c_defaultPort.
    return "Usage: splitslope-online [--config FILE] [--listen ADDR:PORT] [--db URL] [--game-data DIR]\n"
           "  or:  splitslope-online levels [--game-data DIR]\n"
           "\n"
           "Options:\n"
           "  --config FILE       JSON configuration (see online/deploy/splitslope-online.json)\n"
           "  --listen ADDR:PORT  where to take requests (default 0.0.0.0:8770)\n"
           "  --db URL            sqlite:PATH (default sqlite:splitslope-online.sqlite) or "
           "postgresql://HOST/DB\n"
           "  --game-data DIR     the game's data folder the level time windows are derived from when the\n"
           "                      configuration lists no levels (default: data beside the executable)\n"
           "  --log-requests      one line per request\n"
           "\n"
           "  levels              prints the \"levels\" section derived from the game's data folder\n"
           "\n"
           "The telemetry API key (for /rest/matches) comes from the file named by telemetry_api_key_file\n"
           "or from the environment variable SPLITSLOPE_ONLINE_TELEMETRY_KEY. SIGTERM or SIGINT stops the\n"
           "server after the requests in flight are answered.\n";
}

std::optional<ServerConfig> ServerConfig::FromCommandLine(const std::vector<std::string>& args,
                                                          std::string& error, bool& help) {
    help = false;
    ServerConfig config;
    std::optional<std::string> listen, db, gameData;
    std::optional<std::filesystem::path> file;
    // The values of --listen, --db and --game-data are only collected here, because the file has
    // to be applied before them wherever --config stands. A repeated option keeps its last value.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // as an option: with "--db", "sqlite:x", "--log-requests" the loop goes on at index 2.
        auto value = [&](std::optional<std::string>& into) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::optional<std::string> path;
        if (arg == "--help" || arg == "-h") {
            help = true;
            error = Usage();
            return std::nullopt;
        } else if (arg == "--config") {
            if (!value(path)) {
                return std::nullopt;
            }
            file = *path;
        } else if (arg == "--listen") {
            if (!value(listen)) {
                return std::nullopt;
            }
        } else if (arg == "--db") {
            if (!value(db)) {
                return std::nullopt;
            }
        } else if (arg == "--game-data") {
            if (!value(gameData)) {
                return std::nullopt;
            }
        } else if (arg == "--log-requests") {
            config.logRequests = true;
        } else {
            error = "unknown option " + arg + "\n\n" + Usage();
            return std::nullopt;
        }
    }
    if (file && !ApplyFile(*file, config, error)) {
        return std::nullopt;
    }
    if (listen && !ParseListen(*listen, config.http, error)) {
        return std::nullopt;
    }
    if (db) {
        std::optional<DatabaseUrl> url = DatabaseUrl::Parse(*db, error);
        if (!url) {
            return std::nullopt;
        }
        config.database = *url;
    }
    if (!config.telemetryApiKey) {
        // An empty variable counts as unset, which leaves the key absent instead of present but
        // empty.
        if (const char* key = std::getenv(c_telemetryKeyVariable); key != nullptr && *key != '\0') {
            config.telemetryApiKey = key;
        }
    }
    // The game data is opened only when there are no level rules yet. The folder is taken from
    // --game-data, else from "game_data" in the file, else from beside the executable.
    if (config.levels.Size() == 0) {
        std::filesystem::path folder = engine::DataFolder::NextToExecutable();
        if (gameData) {
            config.gameData = *gameData;
        }
        if (config.gameData) {
            folder = *config.gameData;
        }
        if (!DeriveLevels(config, folder, error)) {
            return std::nullopt;
        }
    }
    return config;
}

}  // namespace online
