#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class ServiceGameAnalytics;

// Where a run's telemetry goes, from the command line and the console's settings
// file in the state folder (controller/client/ConsoleSettingsFile.h):
//
//   {"telemetry_url": "https://telemetry.example.org/rest/matches",
//    "telemetry_key_file": "telemetry.key", "telemetry_certificate": "telemetry.pem",
//    "analytics_events": true, "online_url": "https://scores.example.org"}
//
// Match records go to telemetry_url (--telemetry-url) with the API key of
// telemetry_key_file (--telemetry-key-file; 24 hexadecimal characters, relative
// names from the state folder); without telemetry_url, to the online service's
// /rest/matches (online_url, --online) when a key is set; none is uploaded until an
// endpoint is set. Events go to the online service's /v1/events when it and a key
// are set, otherwise to analytics.jsonl in the state folder; analytics_events false
// only logs them.
struct TelemetrySetup {
    static constexpr const char* c_settingsFile = "settings.json";

    std::string matchesUrl;
    std::string apiKey;  // never logged
    std::string certificate;
    std::string eventsUrl;
    bool analyticsEvents = true;
    std::filesystem::path stateDir;  // empty: no state folder, events are kept nowhere

    struct Options {
        std::string url;        // --telemetry-url
        std::string keyFile;    // --telemetry-key-file
        std::string onlineUrl;  // --online
    };

    // None, with the reason, when the command line's part cannot be used (a bad
    // address, a missing or bad key file, one option without the other). Problems of
    // the settings file are logged and leave its telemetry out.
    static std::optional<TelemetrySetup> Make(const std::optional<std::filesystem::path>& stateDir,
                                              const Options& options, std::string& error);

    // The key in the file: 24 hexadecimal characters, white space around them allowed.
    // None, with the reason (never the file's content), otherwise.
    static std::optional<std::string> ReadKeyFile(const std::filesystem::path& file, std::string& problem);

    // The analytics component for the game manager's object, with its events' sink,
    // and the one-time note that records are not uploaded.
    ServiceGameAnalytics& Attach(engine::GameObject& managerObject) const;
};

}  // namespace game
