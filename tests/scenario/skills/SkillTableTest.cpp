// How the ride treats people: four bots race every shipped track three times with the same seed, as
// experts (the race pilot), as novices (late, coarse taps on the phone's buttons) and idle (no riding
// input at all). The slope has to carry the idle riders home and the novices near the experts' pace,
// while the experts stay at least as fast as they were before the slope carried anyone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/RunSplitslope.h"
#include "tests/support/TempDir.h"
#include "tests/support/UnlockedTracks.h"

namespace {

namespace fs = std::filesystem;

struct TrackPace {
    const char* id;
    int laps;
    float expertsBefore;  // the experts' median race time (s, seed 1) before the slope carried riders
    float idleFactor;     // an idle rider finishes within this many times the experts' median
};

// The beginners' track (one lap) asks more of the slope than the others.
const TrackPace c_tracks[] = {
    {"summit_sprint", 1, 41.01f, 1.5f},  {"pinewood_run", 3, 155.41f, 2.0f},
    {"glacier_gully", 3, 145.17f, 2.0f}, {"midnight_pipe", 3, 134.91f, 2.0f},
    {"aurora_ridge", 3, 169.38f, 2.0f},
};
constexpr float c_noviceFactor = 1.25f;
constexpr int c_frames = 60 * 660;

void PrintTo(const TrackPace& track, std::ostream* out) {
    *out << track.id;
}

class SkillTableTest : public ::testing::TestWithParam<TrackPace> {
  protected:
    // The race times of four bots of one skill, in finishing order; every result names the skill.
    std::vector<double> Race(const std::string& skill) {
        const fs::path dir = _temp.Path() / skill;
        fs::create_directories(dir);
        testsupport::UnlockEveryTrack(dir / "state");
        const fs::path report = dir / "report.json";
        const testsupport::RunOutcome run = testsupport::RunSplitslope(
            "--headless --bots 4 --bot-skill " + skill +
            " --mode single_race_mode --races 1 --seed 1 --track " + GetParam().id + " --frames " +
            std::to_string(c_frames) + " --state-dir '" + (dir / "state").string() + "' --report '" +
            report.string() + "'");
        EXPECT_EQ(run.status, 0) << run.output;
        std::ifstream file(report);
        const nlohmann::json result = nlohmann::json::parse(file, nullptr, false);
        std::vector<double> times;
        if (!result.is_object() || result["races"].size() != 1) {
            ADD_FAILURE() << skill << ": no race in the report\n" << run.output;
            return times;
        }
        for (const nlohmann::json& rider : result["races"][0]["results"]) {
            EXPECT_EQ(rider.value("skill", ""), skill) << rider.dump();
            EXPECT_EQ(rider["laps"], GetParam().laps) << skill << " rider did not finish: " << rider.dump();
            times.push_back(rider["time"].get<double>());
        }
        EXPECT_EQ(times.size(), 4u) << skill;
        return times;
    }

    static double Median(std::vector<double> times) {
        std::sort(times.begin(), times.end());
        const std::size_t n = times.size();
        return n == 0 ? 0.0 : (n % 2 == 1 ? times[n / 2] : 0.5 * (times[n / 2 - 1] + times[n / 2]));
    }

    testsupport::TempDir _temp{"skills"};
};

TEST_P(SkillTableTest, IdleAndNoviceRidersFinishNearTheExpertsAndTheExpertsAreNoSlower) {
    const TrackPace& track = GetParam();
    const double experts = Median(Race("expert"));
    const std::vector<double> idle = Race("idle");
    const std::vector<double> novices = Race("novice");
    ASSERT_FALSE(idle.empty() || novices.empty());
    const double slowestIdle = *std::max_element(idle.begin(), idle.end());
    const double slowestNovice = *std::max_element(novices.begin(), novices.end());
    std::printf("%s: experts %.2f s (before %.2f), idle %.2f..%.2f s (%.2fx), novices %.2f..%.2f s (%.2fx)\n",
                track.id, experts, track.expertsBefore, *std::min_element(idle.begin(), idle.end()),
                slowestIdle, slowestIdle / experts, *std::min_element(novices.begin(), novices.end()),
                slowestNovice, slowestNovice / experts);
    EXPECT_LE(experts, track.expertsBefore) << "the experts got slower";
    EXPECT_LE(slowestIdle, track.idleFactor * experts) << "an idle rider crawled";
    EXPECT_LE(slowestNovice, c_noviceFactor * experts) << "a novice fell behind";
}

INSTANTIATE_TEST_SUITE_P(ShippedTracks, SkillTableTest, ::testing::ValuesIn(c_tracks),
                         [](const ::testing::TestParamInfo<TrackPace>& param) { return param.param.id; });

}  // namespace
