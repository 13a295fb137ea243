#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace controller {

// The console's own settings, a file the person who set the console up may
// edit: "settings.json" in the state folder, every member optional:
//
//   {"online_url": "https://scores.example.org", "country": "de",
//    "telemetry_url": "https://scores.example.org/rest/matches",
//    "telemetry_key_file": "telemetry.key", "telemetry_certificate": "telemetry.pem",
//    "analytics_events": true}
//
// online_url: the online service the high scores and ghosts go to (--online
// goes over it; empty or missing: they stay on this console). country: the
// country of the console's players (ISO 3166-1 alpha-2), over the one of the
// locale (LC_ALL, LC_MESSAGES, LANG). The telemetry members say where the match
// records go, the file holding their API key and the certificate to pin (names
// relative to the state folder), and whether analytics events are kept at all
// (game/telemetry/TelemetrySetup.h).
struct ConsoleSettingsFile {
    static constexpr const char* c_fileName = "settings.json";

    std::string onlineUrl;
    std::string country;
    std::string telemetryUrl;
    std::string telemetryKeyFile;
    std::string telemetryCertificate;
    bool analyticsEvents = true;

    // The file of that state folder; empty settings when there is none. None, with
    // the problem naming the file and the member, when it cannot be read or holds
    // something else than the above (unknown members are only warned about).
    static std::optional<ConsoleSettingsFile> Read(const std::filesystem::path& stateDir,
                                                   std::string& problem);
};

}  // namespace controller
