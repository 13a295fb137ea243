#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/HeadlessRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using Outcome = testsupport::HeadlessRun;
using testsupport::WithoutWallClock;

class HeadlessRacesTest : public ::testing::Test {
  protected:
    // A run of the game with bots, in a state folder of its own (fresh players every time).
    Outcome Race(const std::string& name, const std::string& arguments) {
        return testsupport::RunHeadless(_dir, name, arguments);
    }

    testsupport::TempDir _temp{"races"};
    const fs::path _dir = _temp.Path();
};

// Two bots play one race to its results, skipping the intro, and the run ends by itself;
// the same seed gives the same report.
TEST_F(HeadlessRacesTest, BotsRaceOneRaceToTheEndTheSameWayEveryTime) {
    const std::string arguments = "--bots 2 --mode single_race_mode --races 1 --skip-intro --seed 5";
    const Outcome first = Race("first", arguments);
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_TRUE(first.report.is_object()) << first.output;
    EXPECT_LT(first.report.value("frames", 100000), 100000) << "the run did not end after its race";
    EXPECT_EQ(first.report["states"].back(), "END");
    const nlohmann::json& states = first.report["states"];
    EXPECT_NE(std::find(states.begin(), states.end(), "INTRO"), states.end());

    const nlohmann::json& races = first.report["races"];
    ASSERT_EQ(races.size(), 1u) << first.report.dump(2);
    const nlohmann::json& race = races[0];
    EXPECT_EQ(race["mode"], "single_race_mode");
    EXPECT_FALSE(race["track"].get<std::string>().empty());
    const nlohmann::json& results = race["results"];
    ASSERT_EQ(results.size(), 2u) << race.dump(2);
    // Two bots and the backup ghosts in the free places: the bots' placements count the ghosts too.
    const int field = static_cast<int>(results.size() + race["ghosts"].size());
    EXPECT_EQ(field, 4) << race.dump(2);
    for (size_t i = 0; i < results.size(); ++i) {
        EXPECT_GE(results[i]["placement"].get<int>(), static_cast<int>(i) + 1);
        EXPECT_LE(results[i]["placement"].get<int>(), field);
        if (i > 0) {
            EXPECT_GT(results[i]["placement"].get<int>(), results[i - 1]["placement"].get<int>());
        }
        EXPECT_EQ(results[i]["laps"], race["laps"]);
        EXPECT_FALSE(results[i]["uuid"].get<std::string>().empty());
        if (i > 0) {
            EXPECT_GE(results[i]["time"].get<double>(), results[i - 1]["time"].get<double>());
        }
    }

    Outcome second = Race("second", arguments);
    ASSERT_EQ(second.status, 0) << second.output;
    const nlohmann::json a = WithoutWallClock(first.report);
    const nlohmann::json b = WithoutWallClock(second.report);
    EXPECT_EQ(a, b) << "first:\n" << a.dump(2) << "\nsecond:\n" << b.dump(2);
}

// Four bots, two whole races with their intros, the run ends after the second; the
// bots have done the tutorial, so the track is the mode's first choice both times.
// The same seed gives the same report.
TEST_F(HeadlessRacesTest, FourBotsRaceTwoRacesWithTheirIntrosTheSameWayEveryTime) {
    const std::string arguments = "--bots 4 --mode single_race_mode --races 2 --seed 7";
    const Outcome first = Race("first", arguments);
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_TRUE(first.report.is_object()) << first.output;
    const nlohmann::json& races = first.report["races"];
    ASSERT_EQ(races.size(), 2u) << first.report.dump(2);
    for (const nlohmann::json& race : races) {
        EXPECT_EQ(race["track"], "Summit Sprint");
        const nlohmann::json& results = race["results"];
        ASSERT_EQ(results.size(), 4u) << race.dump(2);
        for (size_t i = 0; i < results.size(); ++i) {
            EXPECT_EQ(results[i]["placement"], static_cast<int>(i) + 1);
            EXPECT_EQ(results[i]["laps"], race["laps"]);
            if (i > 0) {
                EXPECT_GT(results[i]["time"].get<double>(), results[i - 1]["time"].get<double>());
            }
        }
    }
    const Outcome second = Race("second", arguments);
    ASSERT_EQ(second.status, 0) << second.output;
    const nlohmann::json a = WithoutWallClock(first.report);
    const nlohmann::json b = WithoutWallClock(second.report);
    EXPECT_EQ(a, b) << "first:\n" << a.dump(2) << "\nsecond:\n" << b.dump(2);
}

// Glacier Gully opens with a record on Pinewood Run, which new accounts do not have:
// the master scrolls to it, the confirm is refused, and the bots ride the offered track.
TEST_F(HeadlessRacesTest, ALockedTrackAskedForIsLoggedAndTheOfferedOneRidden) {
    const Outcome run = Race(
        "locked", "--bots 2 --mode single_race_mode --races 1 --skip-intro --track glacier_gully --seed 3");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Bots: the track 'glacier_gully' cannot be confirmed"), std::string::npos)
        << run.output;
    ASSERT_TRUE(run.report.is_object()) << run.output;
    const nlohmann::json& races = run.report["races"];
    ASSERT_EQ(races.size(), 1u) << run.report.dump(2);
    EXPECT_EQ(races[0]["track"], "Summit Sprint");
    EXPECT_EQ(races[0]["results"].size(), 2u);
}

// The master scrolls to the asked track; both bots ride its three laps over the lifts to the finish.
TEST_F(HeadlessRacesTest, BotsRideAThreeLapTrackOverTheLiftsToTheFinish) {
    const Outcome run =
        Race("laps", "--bots 2 --mode single_race_mode --races 1 --skip-intro --track pinewood_run --seed 3");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(run.report.is_object()) << run.output;
    const nlohmann::json& races = run.report["races"];
    ASSERT_EQ(races.size(), 1u) << run.report.dump(2);
    EXPECT_EQ(races[0]["track"], "Pinewood Run");
    EXPECT_EQ(races[0]["laps"], 3);
    const nlohmann::json& results = races[0]["results"];
    ASSERT_EQ(results.size(), 2u) << races[0].dump(2);
    for (const nlohmann::json& result : results) {
        EXPECT_EQ(result["laps"], 3);
    }
}

}  // namespace
