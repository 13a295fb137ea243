// The tutorial as the shipped game plays it: bots with fresh accounts.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "controller/network/AccountToken.h"
#include "controller/simulated/SimulatedService.h"
#include "controller/storage/SqliteStorage.h"
#include "controller/storage/StateDirectory.h"
#include "tests/support/HeadlessRun.h"
#include "tests/support/TempDir.h"

namespace {

using testsupport::RunHeadless;

std::vector<std::string> Lessons(const nlohmann::json& result) {
    std::vector<std::string> paths;
    for (const nlohmann::json& lesson : result.value("lessons", nlohmann::json::array())) {
        paths.push_back(lesson["path"]);
    }
    return paths;
}

// Two bots sent to the tutorial: its lobby, load, intro, race and results, then the continue
// on its results straight into the single race, and the run ends after that one. Both bots
// passed every lesson, in order, and are stored as having done the tutorial; the same seed
// gives the same report.
TEST(TutorialRuns, TwoBotsTakeTheTutorialThenGoStraightOnToTheSingleRace) {
    testsupport::TempDir dir("tutorial-runs");
    const std::string arguments = "--bots 2 --mode tutorial_mode --races 2 --seed 4";
    const testsupport::HeadlessRun run = RunHeadless(dir.Path(), "first", arguments);
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(run.report.is_object()) << run.output;
    const std::vector<std::string> states = run.report["states"];
    const std::vector<std::string> race = {"SETUP_CHARACTERS", "LOAD", "INTRO", "INIT", "GAME", "END"};
    std::vector<std::string> expected = {"BOOT", "RESET", "START"};
    expected.insert(expected.end(), race.begin(), race.end());
    expected.insert(expected.end(), {"RESET", "SETUP_MAP"});
    expected.insert(expected.end(), race.begin(), race.end());
    EXPECT_EQ(states, expected);

    const nlohmann::json& races = run.report["races"];
    ASSERT_EQ(races.size(), 2u) << run.report.dump(2);
    EXPECT_EQ(races[0]["mode"], "tutorial_mode");
    EXPECT_EQ(races[0]["track"], "Tutorial");
    EXPECT_EQ(races[0]["laps"], 1);
    EXPECT_EQ(races[1]["mode"], "single_race_mode");
    const std::vector<std::string> all = {"Lesson 1", "Lesson 2", "Lesson 3", "Lesson 4",
                                          "Lesson 5", "Lesson 6", "Lesson 7", "Lesson 8"};
    ASSERT_EQ(races[0]["results"].size(), 2u);
    for (const nlohmann::json& result : races[0]["results"]) {
        EXPECT_EQ(Lessons(result), all) << result.dump(2);
        EXPECT_EQ(result["laps"], 1);
        // One lap of the nursery slope at a bot's pace.
        EXPECT_GT(result["time"].get<double>(), 45.0);
        EXPECT_LT(result["time"].get<double>(), 90.0);
    }
    EXPECT_FALSE(races[1]["results"][0].contains("lessons"));
    ASSERT_FALSE(races[0]["boards"].empty());
    EXPECT_EQ(races[0]["boards"][0]["name"], "Local");

    auto storage =
        controller::SqliteStorage::OpenFile(controller::StateDirectory::DatabasePath(dir.Path() / "first"));
    ASSERT_TRUE(storage);
    for (int bot = 0; bot < 2; ++bot) {
        const std::string uuid =
            controller::AccountToken::DeriveUuid(controller::SimulatedService::BotToken(bot));
        const auto values = storage->LoadValues(uuid);
        ASSERT_TRUE(values) << bot;
        ASSERT_TRUE(values->contains("tut")) << bot;
        EXPECT_EQ(values->at("tut"), R"("True")") << bot;
    }
    // The analytics hear the master's way through the lessons, one by one, on the tutorial's track.
    std::vector<std::string> reported;
    std::ifstream events(dir.Path() / "first" / "analytics.jsonl");
    for (std::string line; std::getline(events, line);) {
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        // (a race's end reports its lanes under the same name, without a checkpoint)
        if (event.is_object() && event.value("name", "") == "path_preference" &&
            event["params"].contains("checkpoint_id")) {
            EXPECT_EQ(event["params"].value("map_name", ""), "Tutorial") << line;
            reported.push_back(event["params"].value("checkpoint_id", ""));
        }
    }
    EXPECT_EQ(reported, all);

    const testsupport::HeadlessRun again = RunHeadless(dir.Path(), "second", arguments);
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(testsupport::WithoutWallClock(run.report), testsupport::WithoutWallClock(again.report));
}

// A bot told no mode is a new player: the title sends it to the tutorial, not to the mode menu.
// Once it has done it, the next run in the same state folder goes to the menu.
TEST(TutorialRuns, ANewPlayerIsSentFromTheTitleToTheTutorial) {
    testsupport::TempDir dir("tutorial-title");
    const testsupport::HeadlessRun first =
        RunHeadless(dir.Path(), "state", "--bots 1 --races 1 --skip-intro");
    ASSERT_EQ(first.status, 0) << first.output;
    const std::vector<std::string> states = first.report["states"];
    ASSERT_GE(states.size(), 4u);
    EXPECT_EQ(states[2], "START");
    EXPECT_EQ(states[3], "SETUP_CHARACTERS");
    ASSERT_EQ(first.report["races"].size(), 1u);
    EXPECT_EQ(first.report["races"][0]["mode"], "tutorial_mode");

    const testsupport::HeadlessRun later =
        RunHeadless(dir.Path(), "state", "--bots 1 --races 1 --skip-intro");
    ASSERT_EQ(later.status, 0) << later.output;
    const std::vector<std::string> next = later.report["states"];
    ASSERT_GE(next.size(), 4u);
    EXPECT_EQ(next[3], "SETUP_MODE");
    EXPECT_EQ(later.report["races"][0]["mode"], "single_race_mode");
}

}  // namespace
