// A drawn race: two bots race offscreen and the picture mid-race shows each
// rider in its own half of the screen.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/render/PngFile.h"

#include "tests/support/RunSplitslope.h"

namespace {

namespace fs = std::filesystem;

// Pixels of the first bot's coral jacket (red well above green and blue) in the
// middle columns of the rows [top, bottom).
int CoralPixels(const engine::Image& image, int top, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = image.width * 5 / 16; x < image.width * 11 / 16; ++x) {
            const auto* p = &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) +
                                           static_cast<size_t>(x)) *
                                          4];
            if (p[0] > p[1] + 60 && p[0] > p[2] + 60) {
                ++count;
            }
        }
    }
    return count;
}

TEST(RaceViewShot, TwoBotsRaceInTwoViewsEachShowingTheRiders) {
    const fs::path dir = fs::temp_directory_path() / ("splitslope-raceview-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path shot = dir / "race.png";
    const testsupport::RunOutcome run = testsupport::RunSplitslope(
        "--offscreen --seed 3 --state-dir '" + (dir / "state").string() +
        "' --bots 2 --mode single_race_mode --skip-intro --frames 1500 --screenshot '" + shot.string() +
        "' --screenshot-at 4");
    const std::string& output = run.output;
    if (output.find("No offscreen OpenGL 3.3 context") != std::string::npos) {
        fs::remove_all(dir);
        GTEST_SKIP() << output;
    }
    ASSERT_EQ(run.status, 0) << output;
    const auto image = engine::PngFile::Read(shot.string());
    fs::remove_all(dir);
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->height, 720);
    // Both bots ride close together, so each half shows the coral rider (its own
    // rider or the one just behind it).
    EXPECT_GT(CoralPixels(*image, 0, 360), 100);
    EXPECT_GT(CoralPixels(*image, 360, 720), 100);
}

}  // namespace
