// The report's "render" figures cover the frames drawn while racing (in GAME):
// the menus and loading before the race are counted in frames_drawn only. A
// headless run counts its frames but builds none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/RunSplitslope.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class RenderReportTest : public ::testing::Test {
  protected:
    // The "render" section of a run (headless unless the arguments say otherwise).
    nlohmann::json RenderOf(const std::string& arguments, const std::string& kind = "--headless") {
        const fs::path report = dir / "report.json";
        const testsupport::RunOutcome run =
            testsupport::RunSplitslope(kind + " --seed 3 --state-dir '" + (dir / "state").string() +
                                       "' --report '" + report.string() + "' " + arguments);
        EXPECT_EQ(run.status, 0) << run.output;
        std::ifstream file(report);
        const nlohmann::json parsed = nlohmann::json::parse(file, nullptr, false);
        EXPECT_TRUE(parsed.is_object() && parsed.contains("render")) << run.output;
        return parsed.is_object() ? parsed.value("render", nlohmann::json::object())
                                  : nlohmann::json::object();
    }

    testsupport::TempDir temp{"render-report"};
    const fs::path dir = temp.Path();
};

TEST_F(RenderReportTest, OnlyFramesDrawnInTheRaceCount) {
    // The menus alone: nothing is measured.
    const nlohmann::json menus = RenderOf("--bots 1 --frames 60");
    EXPECT_EQ(menus.value("frames", -1), 0) << menus.dump(2);
    EXPECT_EQ(menus.value("frames_drawn", -1), 60) << menus.dump(2);
    EXPECT_EQ(menus.value("triangles_per_frame", -1.0), 0.0) << menus.dump(2);

    // A simulated phone plays through the menus (about 17 s) into the race.
    const nlohmann::json race = RenderOf("--bots 1 --skip-intro --frames 1400");
    const int frames = race.value("frames", 0);
    EXPECT_GT(frames, 60) << race.dump(2);
    EXPECT_LT(frames, 1400 - 600) << "the menus were counted: " << race.dump(2);
    EXPECT_EQ(race.value("frames_drawn", 0), 1400) << race.dump(2);
    EXPECT_EQ(race.value("triangles_per_frame", -1.0), 0.0) << "a headless run drew: " << race.dump(2);
    EXPECT_GT(race.value("fps_median", 0.0), 0.0) << race.dump(2);
}

TEST_F(RenderReportTest, EveryRaceFrameDrawnOffscreenDrawsTheTrack) {
    const nlohmann::json race = RenderOf("--bots 1 --skip-intro --frames 1400", "--offscreen");
    const int frames = race.value("frames", 0);
    EXPECT_GT(frames, 60) << race.dump(2);
    EXPECT_LT(frames, 1400 - 600) << "the menus were counted: " << race.dump(2);
    // Far more than any menu.
    EXPECT_GT(race.value("triangles_per_frame", 0.0), 2000.0) << race.dump(2);
    EXPECT_GT(race.value("draw_calls_per_frame", 0.0), 10.0) << race.dump(2);
}

}  // namespace
