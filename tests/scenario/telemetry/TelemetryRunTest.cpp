// The shipped game with bots, its match records posted to a local stand-in of the telemetry
// database and its analytics events kept in the state folder.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/HttpStandIn.h"
#include "tests/support/RunSplitslope.h"
#include "tests/support/TempDir.h"
#include "tests/support/UnlockedTracks.h"

namespace {

namespace fs = std::filesystem;
using testsupport::HttpStandIn;
using testsupport::RunSplitslope;
using testsupport::TempDir;

constexpr const char* c_key = "00112233445566778899aabb";

std::string KeyFile(const TempDir& dir) {
    const fs::path file = dir.Path() / "telemetry.key";
    std::ofstream(file) << c_key << "\n";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    return file.string();
}

std::vector<nlohmann::json> JsonLines(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return lines;
}

nlohmann::json Report(const fs::path& file) {
    std::ifstream in(file);
    nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    report.erase("wall_seconds");
    report.erase("render");  // frame rates of the machine
    return report;
}

// A race on the gully (its branches are coloured, its big airs make the bots spin), opened for the bots.
std::string Race(const TempDir& state, const std::string& extra) {
    testsupport::UnlockEveryTrack(state.Path());
    return "--headless --bots 2 --mode single_race_mode --track glacier_gully --races 1 --seed 11 "
           "--state-dir '" +
           state.Path().string() + "' --report '" + (state.Path() / "report.json").string() + "' " + extra;
}

TEST(TelemetryRun, EveryRiderPostsItsRecordAndTheRaceIsReportedLikeWithoutTelemetry) {
    HttpStandIn server;
    TempDir state("telemetry");
    const auto run = RunSplitslope(Race(
        state, "--telemetry-url " + server.Url("/rest/matches") + " --telemetry-key-file " + KeyFile(state)));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find(c_key), std::string::npos) << "the key is never logged";
    const nlohmann::json report = Report(state.Path() / "report.json");

    // One record per rider, in the body's exact form, of that rider's player.
    std::set<std::string> uuids;
    for (const nlohmann::json& player : report["players"]) {
        uuids.insert(player["uuid"].get<std::string>());
    }
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u) << run.output;
    std::set<std::string> posted;
    for (const HttpStandIn::Request& request : requests) {
        EXPECT_EQ(request.target, "/rest/matches");
        EXPECT_EQ(request.Header("x-apikey"), c_key);
        EXPECT_EQ(request.Header("cache-control"), "no-cache");
        EXPECT_EQ(request.body.rfind("{\"matchdata\" : \"{\\\"version\\\":0,", 0), 0u) << request.body;
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        ASSERT_TRUE(body.is_object() && body.size() == 1 && body["matchdata"].is_string()) << request.body;
        const nlohmann::json record = nlohmann::json::parse(body["matchdata"].get<std::string>());
        posted.insert(record["playerUuid"].get<std::string>());
        EXPECT_EQ(record["mapName"], "Glacier Gully");
        EXPECT_GT(record["raceTime"].get<int>(), 60);
        // Three laps through the gully: its checkpoints, one coloured branch a lap.
        EXPECT_GE(record["checkpointsPath"].size(), 6u);
        EXPECT_GE(record["spins"].size() + record["tricks"].size(), 1u) << "the bots spin off the big airs";
    }
    EXPECT_EQ(posted, uuids);
    EXPECT_NE(run.output.find("[StatsDB] 201 Created"), std::string::npos);

    // The events of the race, in order, with what they are computed from.
    const std::vector<nlohmann::json> events = JsonLines(state.Path() / "analytics.jsonl");
    std::vector<std::string> names;
    for (const nlohmann::json& event : events) {
        names.push_back(event["name"]);
    }
    ASSERT_EQ(names, (std::vector<std::string>{"race_started", "race_completed", "path_preference"}));
    EXPECT_EQ(events[0]["params"]["player_count"], 2);
    EXPECT_EQ(events[0]["params"]["map_name"], "Glacier Gully");
    EXPECT_EQ(events[0]["params"]["mode_name"], "Single Race");
    EXPECT_EQ(events[0]["params"]["consec_race_count"], 1);
    const nlohmann::json& paths = events[2]["params"];
    EXPECT_NEAR(paths["blue_path_rate"].get<double>() + paths["red_path_rate"].get<double>() +
                    paths["black_path_rate"].get<double>(),
                1.0, 1e-9);

    // Telemetry only watches: the same seed without it races the same race.
    TempDir plain("telemetry-plain");
    const auto without = RunSplitslope(Race(plain, ""));
    ASSERT_EQ(without.status, 0) << without.output;
    EXPECT_EQ(Report(plain.Path() / "report.json"), report);
    EXPECT_NE(without.output.find("Match records are not uploaded until a telemetry endpoint is set"),
              std::string::npos)
        << "the first run says so";
}

TEST(TelemetryRun, WithAnalyticsEventsSwitchedOffEachEventIsOnlyLogged) {
    TempDir state("telemetry-off");
    std::ofstream(state.Path() / "settings.json") << R"({"analytics_events": false})";
    const auto run = RunSplitslope(Race(state, "--skip-intro"));
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* name : {"intro_skip", "race_started", "race_completed", "path_preference"}) {
        EXPECT_NE(run.output.find("AnalyticsResult \"" + std::string(name) + "\" :disabled"),
                  std::string::npos)
            << name << ": " << run.output;
    }
    EXPECT_FALSE(fs::exists(state.Path() / "analytics.jsonl"));
    EXPECT_EQ(run.output.find("unknown setting"), std::string::npos)
        << "the console's settings file knows it";
}

TEST(TelemetryRun, ADeadEndpointDoesNotHoldTheGameAtItsEnd) {
    HttpStandIn server(HttpStandIn::Silent());
    TempDir state("telemetry-dead");
    const auto run = RunSplitslope(Race(
        state, "--telemetry-url " + server.Url("/rest/matches") + " --telemetry-key-file " + KeyFile(state)));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_NE(run.output.find("[StatsDB]"), std::string::npos) << run.output;
}

TEST(TelemetryRun, TheKeyComesOnlyFromAFileAndBadSettingsAreNamed) {
    TempDir state("telemetry-bad");
    const fs::path bad = state.Path() / "bad.key";
    std::ofstream(bad) << "not-a-key";
    struct Case {
        const char* what;
        std::string options;
        const char* says;
    };
    const Case cases[] = {
        {"an address without a key file", "--telemetry-url http://127.0.0.1:9/rest/matches",
         "--telemetry-url needs --telemetry-key-file"},
        {"a key file that holds no key",
         "--telemetry-url http://127.0.0.1:9/rest/matches --telemetry-key-file '" + bad.string() + "'",
         "not an API key (24 hexadecimal characters)"},
        {"plain http to another machine",
         "--telemetry-url http://example.org/rest/matches --telemetry-key-file '" + KeyFile(state) + "'",
         "use https"},
    };
    for (const Case& c : cases) {
        const auto run =
            RunSplitslope("--headless --frames 2 --state-dir '" + state.Path().string() + "' " + c.options);
        EXPECT_NE(run.status, 0) << c.what;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.what << ": " << run.output;
    }
}

}  // namespace
