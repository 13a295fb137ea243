#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "tests/support/RunSplitslope.h"
#include "tests/support/TempDir.h"
#include "tests/support/UnlockedTracks.h"

namespace {

namespace fs = std::filesystem;

// A shipped track, the name the race report gives it and its laps (the beginners' track has one).
struct TrackRace {
    const char* id;
    const char* name;
    int laps;
};

const TrackRace c_races[] = {
    {"pinewood_run", "Pinewood Run", 3},   {"glacier_gully", "Glacier Gully", 3},
    {"summit_sprint", "Summit Sprint", 1}, {"midnight_pipe", "Midnight Pipe", 3},
    {"aurora_ridge", "Aurora Ridge", 3},
};

void PrintTo(const TrackRace& race, std::ostream* out) {
    *out << race.id;
}

// A race is over within ten minutes of game time; the run may take a minute more to reach the track
// and to show the results.
constexpr double c_longestRaceSeconds = 600.0;
constexpr int c_frames = 60 * 660;

class TrackRacesTest : public ::testing::TestWithParam<TrackRace> {
  protected:
    testsupport::TempDir _temp{"track-races"};
    const fs::path _dir = _temp.Path();
};

// Four bots pick the track, race all its laps over the lifts and all of them finish, in order, within
// ten minutes of game time; the intro plays to its end first.
TEST_P(TrackRacesTest, FourBotsFinishTheRace) {
    const fs::path report = _dir / "report.json";
    testsupport::UnlockEveryTrack(_dir / "state");
    const testsupport::RunOutcome run = testsupport::RunSplitslope(
        "--headless --bots 4 --mode single_race_mode --races 1 --seed 11 --track " +
        std::string(GetParam().id) + " --frames " + std::to_string(c_frames) + " --state-dir '" +
        (_dir / "state").string() + "' --report '" + report.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream file(report);
    const nlohmann::json result = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(result.is_object()) << run.output;
    EXPECT_LT(result.value("frames", c_frames), c_frames) << "the run did not end after its race";
    const nlohmann::json& states = result["states"];
    EXPECT_NE(std::find(states.begin(), states.end(), "INTRO"), states.end());
    const nlohmann::json& races = result["races"];
    ASSERT_EQ(races.size(), 1u) << result.dump(2);
    const nlohmann::json& race = races[0];
    EXPECT_EQ(race["track"], GetParam().name);
    EXPECT_EQ(race["laps"], GetParam().laps);
    const nlohmann::json& results = race["results"];
    ASSERT_EQ(results.size(), 4u) << race.dump(2);
    for (std::size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(results[i]["placement"], static_cast<int>(i) + 1);
        EXPECT_EQ(results[i]["laps"], GetParam().laps) << "did not finish";
        const double time = results[i]["time"].get<double>();
        EXPECT_GT(time, 0.0);
        EXPECT_LT(time, c_longestRaceSeconds);
        if (i > 0) {
            EXPECT_GE(time, results[i - 1]["time"].get<double>());
        }
    }
    std::printf("%s: %d laps, four finishers from %.1f to %.1f s\n", GetParam().id, GetParam().laps,
                results.front()["time"].get<double>(), results.back()["time"].get<double>());
}

INSTANTIATE_TEST_SUITE_P(ShippedTracks, TrackRacesTest, ::testing::ValuesIn(c_races),
                         [](const ::testing::TestParamInfo<TrackRace>& param) { return param.param.id; });

}  // namespace
