// A headless run skips the work whose only result is drawn (merging the riders' body meshes,
// the blob shadows' ground casts, trails, particle meshes, picture decoding); an offscreen run
// does all of it and draws. The game must not notice: the same seed gives the same report,
// all but the drawing figures and the wall clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/RunSplitslope.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class DrawingWorkTest : public ::testing::Test {
  protected:
    // The report of a whole race (fresh players), without what only drawing and the wall clock set.
    nlohmann::json GameReport(const std::string& kind) {
        const fs::path report = dir / (kind + ".json");
        const testsupport::RunOutcome run = testsupport::RunSplitslope(
            "--" + kind + " --bots 2 --mode single_race_mode --races 1 --skip-intro --seed 5 --frames 20000" +
            " --state-dir '" + (dir / kind).string() + "' --report '" + report.string() + "'");
        EXPECT_EQ(run.status, 0) << run.output;
        std::ifstream file(report);
        nlohmann::json parsed = nlohmann::json::parse(file, nullptr, false);
        EXPECT_TRUE(parsed.is_object()) << run.output;
        if (!parsed.is_object()) {
            return nlohmann::json::object();
        }
        parsed.erase("wall_seconds");
        parsed.erase("render");
        return parsed;
    }

    testsupport::TempDir temp{"drawing-work"};
    const fs::path dir = temp.Path();
};

TEST_F(DrawingWorkTest, ARaceRunsTheSameWithAndWithoutTheDrawingWork) {
    const nlohmann::json headless = GameReport("headless");
    ASSERT_EQ(headless.value("races", nlohmann::json::array()).size(), 1u) << headless.dump(2);
    EXPECT_LT(headless.value("frames", 20000), 20000) << "the race did not end";
    const nlohmann::json drawn = GameReport("offscreen");
    EXPECT_EQ(headless, drawn) << "headless:\n" << headless.dump(2) << "\noffscreen:\n" << drawn.dump(2);
}

}  // namespace
