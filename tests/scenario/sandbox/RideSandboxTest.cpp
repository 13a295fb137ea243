#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/RunSplitslope.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using Outcome = testsupport::RunOutcome;
using testsupport::RunSplitslope;

class RideSandboxTest : public ::testing::Test {
  protected:
    void SetUp() override { ::setenv("XDG_DATA_HOME", _dir.c_str(), 1); }

    Outcome Ride(const std::string& arguments) {
        return RunSplitslope("--headless --seed 1 --report '" + Report().string() + "' " + arguments);
    }
    fs::path Report() const { return _dir / "r.json"; }
    nlohmann::json ReadReport() const {
        std::ifstream in(Report());
        return nlohmann::json::parse(in, nullptr, false);
    }

    testsupport::TempDir _temp{"sandbox"};
    const fs::path _dir = _temp.Path();
};

// Twenty seconds on the test track: every bot is reported in spawn order with every counter, and the
// numbers are those of a rider going down the slope (over the first kickers, never stuck).
TEST_F(RideSandboxTest, FourBotsAreReportedWithTheirRide) {
    const Outcome run = Ride("--ride test_track --bots 4 --frames 1200");
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json report = ReadReport();
    ASSERT_TRUE(report.contains("riders")) << report.dump(2);
    const nlohmann::json& riders = report["riders"];
    ASSERT_TRUE(riders.is_array());
    ASSERT_EQ(riders.size(), 4u);
    for (size_t i = 0; i < riders.size(); ++i) {
        const nlohmann::json& rider = riders[i];
        for (const char* key : {"distance_m", "top_speed_kmh", "rail_seconds"}) {
            ASSERT_TRUE(rider.contains(key) && rider[key].is_number()) << key << " of rider " << i;
        }
        for (const char* key : {"jumps", "tricks", "spins", "failed_landings", "resets", "smashed"}) {
            ASSERT_TRUE(rider.contains(key) && rider[key].is_number_integer()) << key << " of rider " << i;
            EXPECT_GE(rider[key].get<int>(), 0) << key << " of rider " << i;
        }
        EXPECT_GT(rider["distance_m"].get<double>(), 150.0) << "rider " << i;
        EXPECT_LT(rider["distance_m"].get<double>(), 600.0) << "rider " << i;
        EXPECT_GT(rider["top_speed_kmh"].get<double>(), 30.0) << "rider " << i;
        EXPECT_LT(rider["top_speed_kmh"].get<double>(), 120.0) << "rider " << i;
        EXPECT_GE(rider["jumps"].get<int>(), 1) << "rider " << i;
        EXPECT_LE(rider["rail_seconds"].get<double>(), 20.0) << "rider " << i;
        EXPECT_EQ(rider["resets"].get<int>(), 0) << "rider " << i;
    }
}

// A minute on the test track: every bot takes a trick box and lands its trick, spins off a kicker, rides a
// rail and gets down the slope on its feet.
TEST_F(RideSandboxTest, EveryBotTricksSpinsAndRailsInAMinute) {
    const Outcome run = Ride("--ride test_track --bots 4 --frames 3600");
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json riders = ReadReport()["riders"];
    ASSERT_EQ(riders.size(), 4u);
    for (size_t i = 0; i < riders.size(); ++i) {
        const nlohmann::json& rider = riders[i];
        EXPECT_GT(rider["distance_m"].get<double>(), 500.0) << "rider " << i;
        EXPECT_GE(rider["tricks"].get<int>(), 1) << "rider " << i;
        EXPECT_GE(rider["spins"].get<int>(), 1) << "rider " << i;
        EXPECT_GT(rider["rail_seconds"].get<double>(), 0.0) << "rider " << i;
        EXPECT_LT(rider["failed_landings"].get<int>(), 5) << "rider " << i;
    }
}

// The same seed rides the same run.
TEST_F(RideSandboxTest, SameSeedSameReport) {
    ASSERT_EQ(Ride("--ride test_track --bots 2 --frames 300").status, 0);
    const nlohmann::json first = ReadReport()["riders"];
    ASSERT_EQ(Ride("--ride test_track --bots 2 --frames 300").status, 0);
    EXPECT_EQ(ReadReport()["riders"], first);
}

// A track that does not exist, or more bots than the track has spawn points, stops the run with the reason.
TEST_F(RideSandboxTest, BadRideIsRefusedWithTheReason) {
    struct Case {
        std::string arguments;
        std::string reason;
    };
    for (const Case& c : {Case{"--ride no_such_track --bots 1 --frames 10", "no_such_track"},
                          Case{"--ride test_track --bots 9 --frames 10", "SpawnPoint_"}}) {
        const Outcome run = Ride(c.arguments);
        EXPECT_NE(run.status, 0) << c.arguments;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

}  // namespace
