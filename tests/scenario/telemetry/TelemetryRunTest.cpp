// The shipped game with bots, its match records posted to a local stand-in of the telemetry
// database and its analytics events kept in the state folder.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/PngFile.h"
#include "tests/support/HttpStandIn.h"
#include "tests/support/RunSplitslope.h"
#include "tests/support/TempDir.h"
#include "tests/support/UnlockedTracks.h"

namespace {

namespace fs = std::filesystem;
using testsupport::HttpStandIn;
using testsupport::RunSplitslope;
using testsupport::TempDir;

// Has the form the game accepts, 24 hexadecimal characters. The tests write it to the key file,
// expect it in the request header and search the output for it.
constexpr const char* c_key = "00112233445566778899aabb";

// Writes the key with a trailing newline, while the tests expect the header to hold the bare key,
// so the game has to strip the line end. The file lives in the given folder and goes away with it.
std::string KeyFile(const TempDir& dir) {
    const fs::path file = dir.Path() / "telemetry.key";
    std::ofstream(file) << c_key << "\n";
    // Replaces the whole permission set, so group and others lose any access the file was created
    // with. The temporary stream above is already closed by then, so the key is on disk.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    return file.string();
}

// A file that cannot be opened gives an empty list, so a missing file shows up in the callers'
// size or name checks.
std::vector<nlohmann::json> JsonLines(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // A line that is not JSON becomes a discarded value instead of throwing, and still counts
        // as a line.
        lines.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return lines;
}

// Drops what differs between two runs of the same race, so that reports can be compared as a
// whole. If the report is missing or broken, the parse gives a discarded value and the first erase
// throws, which fails the test.
nlohmann::json Report(const fs::path& file) {
    std::ifstream in(file);
    nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    report.erase("wall_seconds");
    report.erase("render");  // frame rates of the machine
    return report;
}

// A race on the gully (its branches are coloured, its big airs make the bots spin), opened for the bots.
std::string Race(const TempDir& state, const std::string& extra) {
    // The tracks have to be unlocked in the state folder before the game starts on it, since the
    // command line asks for glacier_gully by name.
    testsupport::UnlockEveryTrack(state.Path());
    return "--headless --bots 2 --mode single_race_mode --track glacier_gully --races 1 --seed 11 "
           "--state-dir '" +
           state.Path().string() + "' --report '" + (state.Path() / "report.json").string() + "' " + extra;
}

// Races once with telemetry and checks the posted records, then the analytics events, then races
// again without telemetry and compares the two reports.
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
    // One request for each of the two bots. The count also matters for the set comparison below,
    // because a set would hide a record posted twice.
    ASSERT_EQ(requests.size(), 2u) << run.output;
    std::set<std::string> posted;
    for (const HttpStandIn::Request& request : requests) {
        EXPECT_EQ(request.target, "/rest/matches");
        EXPECT_EQ(request.Header("x-apikey"), c_key);
        EXPECT_EQ(request.Header("cache-control"), "no-cache");
        // Checks the raw text, since parsing would hide the spacing and the escaping. Searching
        // backwards from position 0 can only match at the start, so the result 0 means the body
        // begins with this prefix.
        EXPECT_EQ(request.body.rfind("{\"matchdata\" : \"{\\\"version\\\":0,", 0), 0u) << request.body;
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        // Stops here on a malformed body, before the lines below read matchdata as a string.
        ASSERT_TRUE(body.is_object() && body.size() == 1 && body["matchdata"].is_string()) << request.body;
        // The record is JSON inside a JSON string, so it takes a second parse.
        const nlohmann::json record = nlohmann::json::parse(body["matchdata"].get<std::string>());
        posted.insert(record["playerUuid"].get<std::string>());
        EXPECT_EQ(record["mapName"], "Glacier Gully");
        EXPECT_GT(record["raceTime"].get<int>(), 60);
        // Three laps through the gully: its checkpoints, one coloured branch a lap.
        EXPECT_GE(record["checkpointsPath"].size(), 6u);
        EXPECT_GE(record["spins"].size() + record["tricks"].size(), 1u) << "the bots spin off the big airs";
    }
    // Two requests and equal sets mean that each player in the report posted exactly one record.
    EXPECT_EQ(posted, uuids);
    EXPECT_NE(run.output.find("[StatsDB] 201 Created"), std::string::npos);

    // The events of the race, in order, with what they are computed from.
    const std::vector<nlohmann::json> events = JsonLines(state.Path() / "analytics.jsonl");
    std::vector<std::string> names;
    for (const nlohmann::json& event : events) {
        names.push_back(event["name"]);
    }
    // The whole list has to match, so each event comes once for the race and not once per rider.
    // The indexes below rely on this order.
    ASSERT_EQ(names, (std::vector<std::string>{"race_started", "race_completed", "path_preference"}));
    EXPECT_EQ(events[0]["params"]["player_count"], 2);
    EXPECT_EQ(events[0]["params"]["map_name"], "Glacier Gully");
    EXPECT_EQ(events[0]["params"]["mode_name"], "Single Race");
    EXPECT_EQ(events[0]["params"]["consec_race_count"], 1);
    const nlohmann::json& paths = events[2]["params"];
    // The three rates are shares of one whole; the tolerance allows for floating-point rounding.
    EXPECT_NEAR(paths["blue_path_rate"].get<double>() + paths["red_path_rate"].get<double>() +
                    paths["black_path_rate"].get<double>(),
                1.0, 1e-9);

    // Telemetry only watches: the same seed without it races the same race.
    TempDir plain("telemetry-plain");
    // Uses a state folder of its own, so nothing stored by the first run can influence this one.
    const auto without = RunSplitslope(Race(plain, ""));
    ASSERT_EQ(without.status, 0) << without.output;
    EXPECT_EQ(Report(plain.Path() / "report.json"), report);
    EXPECT_NE(without.output.find("Match records are not uploaded until a telemetry endpoint is set"),
              std::string::npos)
        << "the first run says so";
}

TEST(TelemetryRun, WithAnalyticsEventsSwitchedOffEachEventIsOnlyLogged) {
    TempDir state("telemetry-off");
    // Has to be written before the run starts; the temporary stream closes the file at the end of
    // this statement.
    std::ofstream(state.Path() / "settings.json") << R"({"analytics_events": false})";
    // Skipping the intro adds intro_skip to the three events of the race, so four events are
    // looked for.
    const auto run = RunSplitslope(Race(state, "--skip-intro"));
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* name : {"intro_skip", "race_started", "race_completed", "path_preference"}) {
        EXPECT_NE(run.output.find("AnalyticsResult \"" + std::string(name) + "\" :disabled"),
                  std::string::npos)
            << name << ": " << run.output;
    }
    // With the events switched off, the file that the first test reads must not even be created.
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
    // Both riders' records still have to reach the endpoint, and the run still has to end with
    // status 0.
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
    // Each case is wrong in one way only. The second uses a loopback address, so that only the key
    // can be refused, and the third a valid key file, so that only the address can.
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
        // Two frames keep the run short should the settings be accepted after all.
        const auto run =
            RunSplitslope("--headless --frames 2 --state-dir '" + state.Path().string() + "' " + c.options);
        EXPECT_NE(run.status, 0) << c.what;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.what << ": " << run.output;
    }
}

// Pixels of that colour in the picture.
int CountColour(const engine::Image& image, glm::u8vec4 colour) {
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const glm::u8vec4 p = image.At(x, y);
            // The match is exact and ignores alpha, so a pixel blended with its surroundings does
            // not count.
            count += p.r == colour.r && p.g == colour.g && p.b == colour.b ? 1 : 0;
        }
    }
    return count;
}

// The designers' way: the records the game posted, downloaded from the collection and drawn.
TEST(TelemetryRun, DownloadedRecordsAreDrawnWhereRidersSpunAndWhichLanesTheyTook) {
    // A collection that keeps what is posted and lists it newest first, as the online service does.
    std::mutex mutex;
    // Declared before the server, like the mutex, because the handler holds references to both;
    // they are then destroyed after it.
    std::vector<std::string> stored;
    HttpStandIn server(HttpStandIn::Answering([&](const HttpStandIn::Request& request) {
        // Requests may arrive at the same time, and posting and listing share the vector.
        std::lock_guard lock(mutex);
        if (request.method == "POST") {
            // Keeps the inner string as it was posted, so the download has to unpack the same text
            // the game sent.
            stored.push_back(nlohmann::json::parse(request.body)["matchdata"]);
            return HttpStandIn::Answer{201, "{}"};
        }
        // Whatever is not a POST has to be the download's listing, with its --max passed on as the
        // max parameter.
        EXPECT_EQ(request.target, "/rest/matches?max=2499");
        EXPECT_EQ(request.Header("x-apikey"), c_key);
        nlohmann::json list = nlohmann::json::array();
        // Counts down without letting the unsigned index wrap: with two records it visits 1 and
        // then 0, giving the ids "2" and "1".
        for (size_t i = stored.size(); i-- > 0;) {
            list.push_back({{"_id", std::to_string(i + 1)}, {"matchdata", stored[i]}, {"_created", "now"}});
        }
        // One entry that holds no record, so the download has something to leave out and count.
        list.push_back({{"_id", "x"}, {"matchdata", "not a record"}});
        return HttpStandIn::Answer{200, list.dump()};
    }));
    TempDir state("telemetry-plot");
    const std::string key = KeyFile(state);
    const auto race = RunSplitslope(
        Race(state, "--telemetry-url " + server.Url("/rest/matches") + " --telemetry-key-file " + key));
    ASSERT_EQ(race.status, 0) << race.output;
    // The listing is built from what has been posted, so both records have to arrive before the
    // download asks for it.
    ASSERT_TRUE(server.WaitForRequests(2, std::chrono::seconds(10)));

    const fs::path matches = state.Path() / "matches.jsonl";
    const auto download =
        RunSplitslope("matches download --url " + server.Url("/rest/matches") + " --key-file " + key +
                      " --max 2499 --out '" + matches.string() + "'");
    ASSERT_EQ(download.status, 0) << download.output;
    EXPECT_NE(download.output.find("2 match records written"), std::string::npos) << download.output;
    EXPECT_NE(download.output.find("1 entries without a record left out"), std::string::npos)
        << download.output;
    const std::vector<nlohmann::json> lines = JsonLines(matches);
    // The two records are kept and the entry with id "x" is not. The first line has id "2", the
    // record posted last.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["_id"], "2") << "newest first";
    EXPECT_EQ(lines[0]["mapName"], "Glacier Gully");

    // The plot writes two pictures: this one and a second whose name gains "-routes" before the
    // extension.
    const fs::path fails = state.Path() / "fails.png";
    const auto plot = RunSplitslope("matches plot --track glacier_gully --in '" + matches.string() +
                                    "' --out '" + fails.string() + "'");
    ASSERT_EQ(plot.status, 0) << plot.output;
    EXPECT_NE(plot.output.find("2 of 2 records are of Glacier Gully"), std::string::npos) << plot.output;
    const std::optional<engine::Image> top = engine::PngFile::Read(fails.string());
    ASSERT_TRUE(top);
    EXPECT_GT(top->width, top->height) << "downhill to the right";
    EXPECT_GT(CountColour(*top, {0, 170, 210, 255}), 50) << "the spins off the big airs are drawn";
    EXPECT_GT(CountColour(*top, {236, 241, 246, 255}), 10000) << "the running surface";
    const std::optional<engine::Image> routes =
        engine::PngFile::Read((state.Path() / "fails-routes.png").string());
    ASSERT_TRUE(routes);
    // Each rider takes one lane a lap: two riders, three laps, six passes share the bars.
    const std::regex counts("gully_split: blue ([0-9]+) red ([0-9]+) black ([0-9]+) \\(passes\\)");
    std::smatch match;
    // The match refers into plot.output, which therefore has to outlive it. Without a match the
    // numbers below could not be read.
    ASSERT_TRUE(std::regex_search(plot.output, match, counts)) << plot.output;
    EXPECT_EQ(std::stoi(match[1]) + std::stoi(match[2]) + std::stoi(match[3]), 6);
    int lanesDrawn = 0;
    for (const glm::u8vec4& lane :
         {glm::u8vec4{40, 110, 230, 255}, glm::u8vec4{220, 50, 50, 255}, glm::u8vec4{8, 8, 8, 255}}) {
        lanesDrawn += CountColour(*routes, lane) > 0 ? 1 : 0;
    }
    // A lane's colour may appear only if somebody took that lane. With blue 4, red 2 and black 0,
    // two colours have to be found.
    EXPECT_EQ(lanesDrawn, (std::stoi(match[1]) > 0) + (std::stoi(match[2]) > 0) + (std::stoi(match[3]) > 0));

    // The same input as the plot that succeeded, so the track name alone has to cause status 2.
    const auto unknown = RunSplitslope("matches plot --track no_such_track --in '" + matches.string() +
                                       "' --out '" + fails.string() + "'");
    EXPECT_EQ(unknown.status, 2) << unknown.output;
}

}  // namespace
