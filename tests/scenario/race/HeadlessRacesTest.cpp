#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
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

int ClipCount(const nlohmann::json& audio, const std::string& clip) {
    return audio["clips"].value("data/Sounds/" + clip, 0);
}

// The shipped game heard and seen through its report: menu music on the title and again at home
// between the races (not started over by the mode menu), a race piece when each intro starts (never
// the same twice running), the interface, countdown and rider sounds; every effect of a race came
// from pools made when the track loaded, none made once the race ran.
TEST_F(HeadlessRacesTest, TwoRacesAreHeardAndTheirEffectsComeFromWarmPools) {
    const Outcome run = Race("heard", "--bots 4 --mode single_race_mode --races 2 --seed 11");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(run.report.is_object()) << run.output;
    const nlohmann::json& audio = run.report["audio"];
    ASSERT_TRUE(audio.is_object()) << run.report.dump(2);
    EXPECT_EQ(audio["device"], "null");

    std::vector<std::string> pieces;
    std::vector<std::string> statesThen;
    for (const nlohmann::json& music : audio["music"]) {
        pieces.push_back(music["clip"]);
        statesThen.push_back(music["state"]);
    }
    const std::string menu = "data/Sounds/music_menu.ogg";
    ASSERT_EQ(pieces.size(), 4u) << audio["music"].dump(2);
    EXPECT_EQ(pieces[0], menu);
    EXPECT_EQ(statesThen[0], "START");
    EXPECT_EQ(pieces[2], menu) << "home again between the races";
    for (const size_t race : {size_t{1}, size_t{3}}) {
        EXPECT_EQ(statesThen[race], "INTRO");
        EXPECT_TRUE(pieces[race].starts_with("data/Sounds/music_race_")) << pieces[race];
    }
    EXPECT_NE(pieces[1], pieces[3]);
    EXPECT_LT(audio["music"][0]["time"].get<double>(), audio["music"][1]["time"].get<double>());

    const nlohmann::json& played = audio["played"];
    for (const char* kind : {"interface", "rider", "prop", "ghost", "music"}) {
        EXPECT_TRUE(played.contains(kind)) << kind;
    }
    EXPECT_GT(played["interface"].get<int>(), 20);
    EXPECT_GT(played["rider"].get<int>(), 20);
    EXPECT_EQ(played["ghost"], 0) << "ghosts are not voiced yet";
    EXPECT_EQ(played["music"], 4);
    EXPECT_EQ(ClipCount(audio, "ui_countdown_tick.wav"), 4) << "two ticks a race";
    EXPECT_EQ(ClipCount(audio, "ui_countdown_go.wav"), 2);
    EXPECT_EQ(ClipCount(audio, "ui_player_spawn.wav"), 8) << "four riders seated a race";
    EXPECT_GE(ClipCount(audio, "ui_player_ready.wav"), 8);
    EXPECT_GE(ClipCount(audio, "ui_submit.wav"), 3) << "title, mode and track confirmed";
    EXPECT_EQ(audio["played_muted"], 0);
    for (const nlohmann::json& state : audio["states"]) {
        if (state["muted"].get<bool>()) {
            EXPECT_EQ(state["peak"], 0.0) << state.dump();
        }
    }

    const nlohmann::json& races = run.report["races"];
    ASSERT_EQ(races.size(), 2u);
    for (const nlohmann::json& race : races) {
        const nlohmann::json& pools = race["pools"];
        ASSERT_TRUE(pools.is_object()) << race.dump(2);
        EXPECT_EQ(pools["plain_spawns"], 0);
        std::map<std::string, int> handouts;
        for (const nlohmann::json& pool : pools["pools"]) {
            EXPECT_TRUE(pool["from_profile"].get<bool>()) << pool.dump();
            EXPECT_EQ(pool["copies"], pool["start_size"])
                << "made after the pools were warm: " << pool.dump();
            handouts[pool["template"]] = pool["handouts"];
        }
        EXPECT_GT(handouts["LandingPuff"], 10) << pools.dump(2);
        EXPECT_GT(handouts["BoxPickup"], 0) << pools.dump(2);
    }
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
    // The lifts that carried them are heard on their own voices.
    EXPECT_GE(ClipCount(run.report["audio"], "prop_ski_lift.wav"), 4) << run.report["audio"].dump(2);
    EXPECT_GE(run.report["audio"]["played"]["prop"].get<int>(), 4);
}

}  // namespace
