/*
 * Writes small settings files into temporary folders and checks what ConsoleSettingsFile::Read
 * makes of them. Read gets the folder, looks for c_fileName in it, and answers either with filled
 * settings or with nothing plus a problem text. A missing file or an unknown key still gives
 * settings, while a value of the wrong type or text that is not a JSON object gives none. Two
 * tests also capture the log, because an unknown key is reported there and not through the return
 * value.
 */
#include "controller/client/ConsoleSettingsFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace controller {
namespace {

TEST(ConsoleSettingsFile, ReadsTheOnlineServiceAndTheCountryAndNamesWhatIsWrong) {
    const struct {
        const char* text;  // nullptr: no file
        bool read;
        const char* onlineUrl;
        const char* country;
        const char* problem;  // part of the problem text
    } cases[] = {
        {nullptr, true, "", "", ""},
        {"{}", true, "", "", ""},
        {R"({"online_url": "https://scores.example.org", "country": "ch"})", true,
         "https://scores.example.org", "ch", ""},
        {R"({"country": "fi", "online_url": null})", true, "", "fi", ""},
        {R"({"online_url": 8770})", false, "", "", "\"online_url\" must be text"},
        {R"({"country": ["de"]})", false, "", "", "\"country\" must be text"},
        {"[]", false, "", "", "not a JSON object"},
        {"{\"online_url\": ", false, "", "", "not a JSON object"},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so the case without a file cannot find one left by the case
        // before.
        testsupport::TempDir state("settings");
        if (c.text != nullptr) {
            // The unnamed stream is destroyed at the end of this statement, which flushes and
            // closes the file before Read opens it.
            std::ofstream(state.Path() / ConsoleSettingsFile::c_fileName) << c.text;
        }
        std::string problem;
        const std::optional<ConsoleSettingsFile> settings = ConsoleSettingsFile::Read(state.Path(), problem);
        ASSERT_EQ(settings.has_value(), c.read) << (c.text ? c.text : "no file") << ": " << problem;
        if (settings) {
            EXPECT_EQ(settings->onlineUrl, c.onlineUrl);
            EXPECT_EQ(settings->country, c.country);
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
            EXPECT_NE(problem.find(ConsoleSettingsFile::c_fileName), std::string::npos) << "names the file";
        }
    }
}

TEST(ConsoleSettingsFile, UnknownSettingsAreWarnedAboutAndTheRestIsRead) {
    testsupport::TempDir state("settings");
    std::ofstream(state.Path() / ConsoleSettingsFile::c_fileName) << R"({"contry": "de", "country": "at"})";
    engine::LogCapture log;
    std::string problem;
    const std::optional<ConsoleSettingsFile> settings = ConsoleSettingsFile::Read(state.Path(), problem);
    ASSERT_TRUE(settings) << problem;
    EXPECT_EQ(settings->country, "at");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "unknown setting \"contry\""));
}

TEST(ConsoleSettingsFile, ReadsTheTelemetrySettings) {
    testsupport::TempDir state("settings");
    std::ofstream(state.Path() / ConsoleSettingsFile::c_fileName)
        << R"({"telemetry_url": "https://t.example.org/rest/matches", "telemetry_key_file": "t.key",
              "telemetry_certificate": "t.pem", "analytics_events": false})";
    engine::LogCapture log;
    std::string problem;
    const std::optional<ConsoleSettingsFile> settings = ConsoleSettingsFile::Read(state.Path(), problem);
    ASSERT_TRUE(settings) << problem;
    EXPECT_EQ(settings->telemetryUrl, "https://t.example.org/rest/matches");
    EXPECT_EQ(settings->telemetryKeyFile, "t.key");
    EXPECT_EQ(settings->telemetryCertificate, "t.pem");
    EXPECT_FALSE(settings->analyticsEvents);
    // No warning means that all four keys were recognised. A misspelt one would not fail the read,
    // as with "contry" above; it would only leave a log line.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

    // Opening the file again truncates it, so this Read sees nothing but the analytics_events key.
    // The text "no" is refused, not taken as false.
    std::ofstream(state.Path() / ConsoleSettingsFile::c_fileName) << R"({"analytics_events": "no"})";
    EXPECT_FALSE(ConsoleSettingsFile::Read(state.Path(), problem));
    EXPECT_NE(problem.find("\"analytics_events\" must be true or false"), std::string::npos) << problem;
}

}  // namespace
}  // namespace controller
