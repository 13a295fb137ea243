/*
 * Decides where match records and events go, and sets up the analytics component accordingly. Make
 * merges the command line with the settings file, the command line winning, and checks each
 * address, key and certificate before storing it. Attach then trusts those fields without checking
 * again: an empty address or folder means that destination is not in use. The API key is shared by
 * both destinations, so Make settles the records' address and key before it looks at the events.
 */
#include "game/telemetry/TelemetrySetup.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include "controller/client/ConsoleSettingsFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/telemetry/AnalyticsLog.h"
#include "game/telemetry/CertificatePin.h"
#include "game/telemetry/OnlineEvents.h"
#include "game/telemetry/ServiceGameAnalytics.h"
#include "game/telemetry/TelemetryHttp.h"

namespace game {

namespace {

namespace fs = std::filesystem;

// The limit itself is allowed: 65536 bytes pass, 65537 do not.
constexpr std::uintmax_t c_maxSmallFile = 64 * 1024;
constexpr std::size_t c_keyLength = 24;

// A small file's bytes; none, with the reason, when it is missing, not a plain file or too big.
std::optional<std::string> ReadSmallFile(const fs::path& file, std::string& problem) {
    // With an error code the filesystem calls report trouble through it instead of throwing.
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
        problem = file.string() + ": no such file";
        return std::nullopt;
    }
    if (fs::file_size(file, error) > c_maxSmallFile || error) {
        problem = file.string() + ": not a plain file of at most 64 KiB";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // Catches a file that could not be opened. An empty file sets the fail bit of bytes, not of
    // in, and so returns an empty text, which ReadKeyFile refuses by its length.
    if (!in) {
        problem = file.string() + ": could not be read";
        return std::nullopt;
    }
    return bytes.str();
}

// A name from the settings file: relative ones are in the state folder.
fs::path FromFolder(const fs::path& folder, const std::string& name) {
    const fs::path path(name);
    return path.is_absolute() ? path : folder / path;
}

// Lets a path be appended with exactly one slash: "host//" becomes "host", and then
// "host/v1/events".
std::string WithoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') {
        url.pop_back();
    }
    return url;
}

}  // namespace

std::optional<std::string> TelemetrySetup::ReadKeyFile(const fs::path& file, std::string& problem) {
    std::optional<std::string> bytes = ReadSmallFile(file, problem);
    if (!bytes) {
        return std::nullopt;
    }
    const size_t first = bytes->find_first_not_of(" \t\r\n");
    const size_t last = bytes->find_last_not_of(" \t\r\n");
    // For 24 characters and a newline, first is 0 and last is 23, so 23 - 0 + 1 = 24 characters
    // are kept. A file of white space alone gives an empty key.
    const std::string key =
        first == std::string::npos ? std::string() : bytes->substr(first, last - first + 1);
    bool hex = key.size() == c_keyLength;
    for (const char c : key) {
        // The cast matters: isxdigit is undefined for negative values, which a plain char can have
        // for bytes above 127.
        hex = hex && std::isxdigit(static_cast<unsigned char>(c)) != 0;
    }
    if (!hex) {
        problem = file.string() + ": not an API key (24 hexadecimal characters)";
        return std::nullopt;
    }
    struct stat info {};
    // Only warns, and the key is still returned. Any permission bit for group or others counts:
    // mode 0640 warns, 0600 does not.
    if (stat(file.c_str(), &info) == 0 && (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        engine::Log::Warning(file.string() + ": the API key file can be read by other users (chmod 600 it)");
    }
    return key;
}

std::optional<TelemetrySetup> TelemetrySetup::Make(const std::optional<fs::path>& stateDir,
                                                   const Options& options, std::string& error) {
    TelemetrySetup setup;
    // Stays at its defaults when there is no state folder or the settings cannot be read, so the
    // code below needs no separate case for that.
    controller::ConsoleSettingsFile file;
    if (stateDir) {
        setup.stateDir = *stateDir;
        std::string problem;
        if (std::optional<controller::ConsoleSettingsFile> read =
                controller::ConsoleSettingsFile::Read(*stateDir, problem)) {
            file = std::move(*read);
        } else {
            engine::Log::Error("Telemetry settings left out: " + problem);
        }
    }
    setup.analyticsEvents = file.analyticsEvents;
    // The online service (--online over online_url) takes match records and events too.
    const std::string onlineUrl = !options.onlineUrl.empty() ? options.onlineUrl : file.onlineUrl;
    // The key file may come from the settings even when the address comes from the command line.
    if (!options.url.empty() && options.keyFile.empty() && file.telemetryKeyFile.empty()) {
        error =
            "--telemetry-url needs --telemetry-key-file FILE (the API key is never given on the command "
            "line)";
        return std::nullopt;
    }
    if (!options.keyFile.empty() && options.url.empty() && file.telemetryUrl.empty() && onlineUrl.empty()) {
        error = "--telemetry-key-file needs --telemetry-url URL (or an online service, --online URL)";
        return std::nullopt;
    }
    // The command line's address and key go over the file's; a problem of either fails the start.
    const bool fromCommandLine = !options.url.empty() || !options.keyFile.empty();
    // A key file from the command line is used as given, so a relative name starts at the working
    // directory; only the one from the settings starts at the state folder.
    const fs::path keyFile = !options.keyFile.empty() ? fs::path(options.keyFile)
                             : !file.telemetryKeyFile.empty() && stateDir.has_value()
                                 ? FromFolder(*stateDir, file.telemetryKeyFile)
                                 : fs::path();
    // Without an endpoint of their own, records go to the online service's collection
    // when there is a key for it.
    std::string url = !options.url.empty() ? options.url : file.telemetryUrl;
    // A key file is required here, so an online service without one simply leaves records off
    // instead of raising an error below.
    if (url.empty() && !onlineUrl.empty() && !keyFile.empty()) {
        url = WithoutTrailingSlash(onlineUrl) + "/rest/matches";
    }
    // Returns whether Make may go on. One command line option is enough to make a problem fatal,
    // even if the faulty half came from the settings; --online alone does not count, so its
    // problems are logged.
    auto refuse = [&](const std::string& problem) {
        if (fromCommandLine) {
            error = "telemetry: " + problem;
            return false;
        }
        engine::Log::Error("Telemetry settings left out: " + problem);
        return true;
    };
    std::string problem;
    if (!url.empty()) {
        // The key file is read only once the address has passed, so problem holds the first reason
        // found.
        const std::optional<std::string> checked = CheckTelemetryEndpoint(url, problem);
        std::optional<std::string> key;
        if (checked && keyFile.empty()) {
            problem = "telemetry_url needs telemetry_key_file";
        } else if (checked) {
            key = ReadKeyFile(keyFile, problem);
        }
        // Address and key are stored together or not at all, so matchesUrl never stands without a
        // key. When either is refused, apiKey stays empty, which also keeps events from going
        // online below.
        if (checked && key) {
            setup.matchesUrl = *checked;
            setup.apiKey = *key;
        } else if (!refuse(problem)) {
            return std::nullopt;
        }
    }
    if (!file.telemetryCertificate.empty() && stateDir) {
        const std::optional<std::string> pem =
            ReadSmallFile(FromFolder(*stateDir, file.telemetryCertificate), problem);
        // Parsed here only to check it; the setup keeps the PEM text for the component.
        if (pem && CertificatePin::FromCertificate(*pem, problem)) {
            setup.certificate = *pem;
        } else {
            engine::Log::Error("Telemetry certificate left out: " + problem);
        }
    }
    if (!onlineUrl.empty()) {
        // Checked on its own because the records may use a different address. A problem here never
        // fails the start.
        if (!CheckTelemetryEndpoint(onlineUrl, problem)) {
            engine::Log::Error("Analytics events stay on this console: online_url " + problem);
        } else if (setup.apiKey.empty()) {
            engine::Log::Info(
                "Analytics events stay on this console: the online service takes them with the telemetry key "
                "(telemetry_key_file)");
        } else {
            setup.eventsUrl = WithoutTrailingSlash(onlineUrl) + "/v1/events";
        }
    }
    return setup;
}

// Picks one sink: the online one when eventsUrl is set, with the local log handed to it, else the
// log alone, else none. The log pointer may be null when there is no state folder.
ServiceGameAnalytics& TelemetrySetup::Attach(engine::GameObject& managerObject) const {
    std::shared_ptr<IAnalyticsSink> sink;
    std::shared_ptr<AnalyticsLog> log;
    if (!stateDir.empty()) {
        log = std::make_shared<AnalyticsLog>(stateDir);
        sink = log;
    }
    if (!eventsUrl.empty()) {
        sink = std::make_shared<OnlineEvents>(eventsUrl, apiKey, log);
        engine::Log::Info("Analytics events go to " + eventsUrl);
    }
    if (matchesUrl.empty()) {
        // The note appears only while the log has no events, so later runs do not repeat it;
        // without a state folder it is not given.
        if (log && !log->HasEvents()) {
            engine::Log::Info(
                "Match records are not uploaded until a telemetry endpoint is set (--telemetry-url "
                "URL --telemetry-key-file FILE, or telemetry_url and telemetry_key_file in " +
                (stateDir / c_settingsFile).string() + ")");
        }
    } else {
        engine::Log::Info("Match records go to " + matchesUrl);
    }
    auto* analytics = managerObject.AddComponent<ServiceGameAnalytics>(sink);
    analytics->sendDataToAnalyticsService = analyticsEvents;
    // Follows from the address, so posting is switched on only when Make accepted an endpoint and
    // its key.
    analytics->sendDataToExternalDatabase = !matchesUrl.empty();
    analytics->externalDatabaseLink = matchesUrl;
    analytics->externalDatabaseKey = apiKey;
    analytics->externalDatabaseCertificate = certificate;
    return *analytics;
}

}  // namespace game
