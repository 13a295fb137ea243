// The executable's drawn runs: --offscreen renders the game without a display
// and --screenshot writes the picture of the asked moment; a screenshot that
// cannot be taken fails the run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/PngFile.h"

#include "tests/support/RunSplitslope.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using Outcome = testsupport::RunOutcome;
using testsupport::RunSplitslope;

class ScreenshotRunTest : public ::testing::Test {
  protected:
    // Runs offscreen; skips the test where this machine has no offscreen OpenGL.
    Outcome RunOffscreen(const std::string& arguments) {
        Outcome run =
            RunSplitslope("--offscreen --seed 3 --state-dir '" + (dir / "state").string() + "' " + arguments);
        if (run.output.find("No offscreen OpenGL 3.3 context") != std::string::npos) {
            skipped = true;
        }
        return run;
    }

    testsupport::TempDir temp{"shot"};
    const fs::path dir = temp.Path();
    bool skipped = false;
};

TEST_F(ScreenshotRunTest, OffscreenRunWritesTheScreenshotAsA1280By720Png) {
    const fs::path shot = dir / "out.png";
    // The seconds count from the start of the first race: a simulated phone plays
    // through the menus (about 17 s of game time) into it.
    const Outcome run = RunOffscreen("--bots 1 --skip-intro --frames 1300 --screenshot '" + shot.string() +
                                     "' --screenshot-at 1");
    if (skipped) {
        GTEST_SKIP() << run.output;
    }
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Offscreen run: 1300 frames"), std::string::npos) << run.output;
    const auto image = engine::PngFile::Read(shot.string());
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 1280);
    EXPECT_EQ(image->height, 720);
}

// --frames too few for the picture's moment: the run goes on until the picture is taken, and no further.
TEST_F(ScreenshotRunTest, AScreenshotLaterThanTheFramesExtendsTheRunUntilItIsTaken) {
    const fs::path shot = dir / "later.png";
    const Outcome run = RunOffscreen("--bots 1 --skip-intro --frames 60 --screenshot '" + shot.string() +
                                     "' --screenshot-at 2 --report '" + (dir / "r.json").string() + "'");
    if (skipped) {
        GTEST_SKIP() << run.output;
    }
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(engine::PngFile::Read(shot.string()).has_value());
    std::ifstream file(dir / "r.json");
    const nlohmann::json report = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(report.is_object());
    // The race starts after the menus (about 17 s of game time); the run stops right after the picture.
    const double simulated = report.value("sim_seconds", 0.0);
    EXPECT_GT(simulated, 10.0);
    EXPECT_LT(simulated, 40.0);
}

TEST_F(ScreenshotRunTest, AScreenshotThatCannotBeTakenFailsTheRunAndSaysWhy) {
    const fs::path shot = dir / "late.png";
    const Outcome late = RunOffscreen("--frames 30 --screenshot '" + shot.string() + "' --screenshot-at 5");
    if (skipped) {
        GTEST_SKIP() << late.output;
    }
    EXPECT_EQ(late.status, 1) << late.output;
    EXPECT_NE(late.output.find("the run ended before"), std::string::npos) << late.output;
    EXPECT_FALSE(fs::exists(shot));

    const Outcome unwritable =
        RunOffscreen("--frames 3 --screenshot '" + (dir / "no-folder" / "x.png").string() + "'");
    EXPECT_EQ(unwritable.status, 1) << unwritable.output;
    EXPECT_NE(unwritable.output.find("could not be written"), std::string::npos) << unwritable.output;

    const Outcome headless = RunSplitslope("--headless --frames 3 --state-dir '" + (dir / "state").string() +
                                           "' --screenshot '" + shot.string() + "'");
    EXPECT_EQ(headless.status, 1) << headless.output;
    EXPECT_NE(headless.output.find("draws no pixels"), std::string::npos) << headless.output;
}

}  // namespace
