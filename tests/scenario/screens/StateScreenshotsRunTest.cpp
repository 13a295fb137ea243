// --screenshot-states: four simulated phones play one single race offscreen and
// the run leaves one 1280×720 picture of every state it entered, in order, plus
// one frame of the race.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/render/PngFile.h"
#include "tests/support/RunSplitslope.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using testsupport::RunSplitslope;

// Runs the game through command lines and judges it by its exit status, its output and the PNG
// files it leaves in a temporary folder. Where a test needs OpenGL, it first looks for the
// missing-context message and skips, and only then asserts the status. File names are compared
// before the pictures are opened, so a missing picture shows up as a difference in the lists.
class StateScreenshotsRunTest : public ::testing::Test {
  protected:
    // Directory iteration has no fixed order, so the names pass through a set and come out sorted.
    // Subfolders are listed like files, and a folder that does not exist throws, which fails the
    // test.
    std::vector<std::string> Pictures(const fs::path& folder) const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
        }
        return {names.begin(), names.end()};
    }

    testsupport::TempDir temp{"states"};
    // Initialised from temp, so it has to stay declared after it.
    const fs::path dir = temp.Path();
};

TEST_F(StateScreenshotsRunTest, OneRaceLeavesAPictureOfEveryStateAndOneOfTheRace) {
    const fs::path shots = dir / "shots";
    const testsupport::RunOutcome run = RunSplitslope(
        "--offscreen --seed 3 --bots 4 --mode single_race_mode --races 1 --frames 20000 --state-dir '" +
        (dir / "state").string() + "' --screenshot-states '" + shots.string() + "'");
    // This has to come before the status check, or a machine without OpenGL 3.3 would fail instead
    // of skipping.
    if (run.output.find("No offscreen OpenGL 3.3 context") != std::string::npos) {
        GTEST_SKIP() << run.output;
    }
    ASSERT_EQ(run.status, 0) << run.output;
    // The two-digit prefix makes sorted order equal to the order of the run. The race frame takes
    // number 10 of its own, which moves END to 11. The whole list is compared, so an extra picture
    // fails as well as a missing one.
    const std::vector<std::string> expected = {
        "00-BOOT.png",       "01-RESET.png",     "02-START.png",
        "03-SETUP_MODE.png", "04-SETUP_MAP.png", "05-SETUP_CHARACTERS.png",
        "06-LOAD.png",       "07-INTRO.png",     "08-INIT.png",
        "09-GAME.png",       "10-GAME-race.png", "11-END.png"};
    ASSERT_EQ(Pictures(shots), expected) << run.output;
    for (const std::string& name : expected) {
        const auto image = engine::PngFile::Read((shots / name).string());
        ASSERT_TRUE(image.has_value()) << name;
        EXPECT_EQ(image->width, 1280) << name;
        EXPECT_EQ(image->height, 720) << name;
    }
}

TEST_F(StateScreenshotsRunTest, AHeadlessRunSaysItDrawsNoPictures) {
    const testsupport::RunOutcome run =
        RunSplitslope("--headless --frames 5 --state-dir '" + (dir / "state").string() +
                      "' --screenshot-states '" + (dir / "shots").string() + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("draws no pixels"), std::string::npos) << run.output;
}

TEST_F(StateScreenshotsRunTest, TheThumbnailToolDrawsEveryTrackCardAndEveryCharacterIcon) {
    const testsupport::RunOutcome run = RunSplitslope("thumbnails '" + dir.string() + "'");
    if (run.output.find("No offscreen OpenGL 3.3 context") != std::string::npos) {
        GTEST_SKIP() << run.output;
    }
    ASSERT_EQ(run.status, 0) << run.output;
    // The paths the track list and the character list name, in the folder given.
    for (const char* track :
         {"pinewood_run", "glacier_gully", "summit_sprint", "midnight_pipe", "aurora_ridge"}) {
        const auto image =
            engine::PngFile::Read((dir / "Thumbnails" / (std::string(track) + ".png")).string());
        ASSERT_TRUE(image.has_value()) << track;
        EXPECT_EQ(image->width, 768) << track;
        EXPECT_EQ(image->height, 468) << track;
    }
    const std::vector<std::string> icons = Pictures(dir / "Icons");
    // Pictures counts folders too: 6 icons + App, Tricks and Poses = 9.
    EXPECT_EQ(icons.size(), 9u);  // six characters and the folders of the application icon, tricks and poses
    const auto juno = engine::PngFile::Read((dir / "Icons" / "juno.png").string());
    ASSERT_TRUE(juno.has_value());
    EXPECT_EQ(juno->width, 256);
    // The application icon at every size, with clear corners and the rider in the middle.
    // (The install takes these sizes into the icon theme.)
    const std::vector<int> sizes = {16, 24, 32, 48, 64, 128, 256, 512};
    // Together with the loop below, the count rules out any file beyond the eight sizes.
    EXPECT_EQ(Pictures(dir / "Icons" / "App").size(), sizes.size());
    for (int size : sizes) {
        const auto icon = engine::PngFile::Read(
            (dir / "Icons" / "App" / ("splitslope_" + std::to_string(size) + ".png")).string());
        ASSERT_TRUE(icon.has_value()) << size;
        EXPECT_EQ(icon->width, size);
        EXPECT_EQ(icon->height, size);
        EXPECT_LT(icon->At(0, 0).a, 16) << size;
        EXPECT_EQ(icon->At(size / 2, size / 2).a, 255) << size;
    }

    // Every trick and pose at the paths its catalogue file names: the rider over the move's colour.
    for (const char* folder : {"Tricks", "Poses"}) {
        // The moves come from the source tree's data folder, so a newly added move is checked
        // without a change here.
        for (const auto& entry :
             fs::directory_iterator(fs::path(SPLITSLOPE_SOURCE_DIR "/data/Rider") / folder)) {
            std::ifstream file(entry.path());
            const nlohmann::json move = nlohmann::json::parse(file);
            for (const auto& [key, size] : {std::pair{"icon", 256}, {"smallIcon", 64}}) {
                // Either icon key may be absent from a move; only the paths it names are checked.
                if (!move.contains(key)) {
                    continue;
                }
                const std::string path = move.at(key).get<std::string>();
                const auto icon = engine::PngFile::Read((dir / path).string());
                ASSERT_TRUE(icon.has_value()) << path;
                EXPECT_EQ(icon->width, size) << path;
                // The first pixel of the last row stands for the background colour that the rider
                // is measured against.
                const auto corner = icon->At(0, icon->height - 1);
                int riderPixels = 0;
                for (int y = 0; y < icon->height; ++y) {
                    for (int x = 0; x < icon->width; ++x) {
                        const auto p = icon->At(x, y);
                        // The comparison applies to the whole sum and adds 0 or 1. Channel
                        // differences of 40, 30 and 20 add up to 90 and do not count; 91 would.
                        riderPixels +=
                            std::abs(p.r - corner.r) + std::abs(p.g - corner.g) + std::abs(p.b - corner.b) >
                            90;
                    }
                }
                // More than a fiftieth of the picture has to differ from the corner: over 1310
                // pixels at 256×256, over 81 at 64×64.
                EXPECT_GT(riderPixels, icon->width * icon->height / 50)
                    << path << ": the rider is in the picture";
            }
        }
    }

    // One folder is the accepted form; a second one has to end with status 2.
    EXPECT_EQ(RunSplitslope("thumbnails a b").status, 2);
}

}  // namespace
