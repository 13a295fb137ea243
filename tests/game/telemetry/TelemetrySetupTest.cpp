// Where the telemetry goes, from the command line and the console's settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/telemetry/TelemetrySetup.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

namespace fs = std::filesystem;

TEST(TelemetrySetup, RecordsAndEventsGoWhereTheSettingsSay) {
    testsupport::TempDir state("telemetry-setup");
    // The file ends in a newline but the key expected below does not, so Make has to strip it. The
    // temporary stream closes at the end of the statement, which writes the text out before
    // anything reads it.
    std::ofstream(state.Path() / "t.key") << "00112233445566778899AABB\n";
    fs::permissions(state.Path() / "t.key", fs::perms::owner_read | fs::perms::owner_write);
    struct Case {
        const char* what;
        const char* file;  // settings.json; nullptr: none
        // The three strings are, in order, the records address, the key file and the online
        // service's address.
        TelemetrySetup::Options options;
        const char* matches;
        const char* events;
    };
    const std::string key = (state.Path() / "t.key").string();
    const Case cases[] = {
        {"nothing set: no upload, events stay here", nullptr, {}, "", ""},
        {"the command line",
         nullptr,
         {"http://127.0.0.1:9/rest/matches", key, ""},
         "http://127.0.0.1:9/rest/matches",
         ""},
        {"the file, its key file named from the state folder",
         R"({"telemetry_url": "https://t.example.org/rest/matches", "telemetry_key_file": "t.key"})",
         {},
         "https://t.example.org/rest/matches",
         ""},
        {"only the online service and a key: both go there",
         R"({"online_url": "https://scores.example.org/", "telemetry_key_file": "t.key"})",
         {},
         "https://scores.example.org/rest/matches",
         "https://scores.example.org/v1/events"},
        {"--online with the command line's key file",
         nullptr,
         {"", key, "https://scores.example.org"},
         "https://scores.example.org/rest/matches",
         "https://scores.example.org/v1/events"},
        {"an online service without a key: records nowhere, events stay here",
         R"({"online_url": "https://scores.example.org"})",
         {},
         "",
         ""},
    };
    for (const Case& c : cases) {
        // Clears what the previous round wrote, so a case without a file really has none. Removing
        // a missing file is no error, which covers the first round.
        fs::remove(state.Path() / "settings.json");
        if (c.file != nullptr) {
            std::ofstream(state.Path() / "settings.json") << c.file;
        }
        std::string error;
        const std::optional<TelemetrySetup> setup = TelemetrySetup::Make(state.Path(), c.options, error);
        // Having nowhere to upload is still a valid setup with empty addresses, not a failure. The
        // assertion must stop the test here because setup is dereferenced next.
        ASSERT_TRUE(setup) << c.what << ": " << error;
        EXPECT_EQ(setup->matchesUrl, c.matches) << c.what;
        EXPECT_EQ(setup->eventsUrl, c.events) << c.what;
        // A key is expected exactly where there is a records address to send it to.
        EXPECT_EQ(setup->apiKey, std::string(c.matches).empty() ? "" : "00112233445566778899AABB") << c.what;
    }
}

}  // namespace
}  // namespace game
