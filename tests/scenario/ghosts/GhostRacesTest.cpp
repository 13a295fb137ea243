#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/RunSplitslope.h"

namespace {

namespace fs = std::filesystem;

class GhostRacesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("splitslope-ghost-races-" + std::to_string(getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    fs::path _dir;
};

int Rows(const nlohmann::json& board) {
    return static_cast<int>(board["rows"].size());
}

// One bot, two races on the first track: the first race fills the three free starting
// places with the track's backup ghosts, and the bot's finished run is stored as a high
// score with its ghost; the second race brings that run back as the online ghost (when
// its starting place is free) before the backups. Each race ends with the local board
// of every rider and the service's boards.
TEST_F(GhostRacesTest, BackupGhostsFirstThenTheStoredRunComesBackAsTheOnlineGhost) {
    const fs::path report = _dir / "report.json";
    const auto run = testsupport::RunSplitslope(
        "--headless --frames 100000 --bots 1 --mode single_race_mode --races 2 --skip-intro --seed 3 "
        "--state-dir '" +
        (_dir / "state").string() + "' --report '" + report.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream file(report);
    const nlohmann::json result = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(result.is_object()) << run.output;
    const nlohmann::json& races = result["races"];
    ASSERT_EQ(races.size(), 2u) << result.dump(2);

    const nlohmann::json& first = races[0];
    ASSERT_EQ(first["results"].size(), 1u) << first.dump(2);
    const float firstTime = first["results"][0]["time"].get<float>();
    ASSERT_EQ(first["ghosts"].size(), 3u) << first.dump(2);
    std::vector<int> places;
    for (const nlohmann::json& ghost : first["ghosts"]) {
        EXPECT_EQ(ghost["source"], "backup");
        EXPECT_FALSE(ghost["nickname"].get<std::string>().empty());
        EXPECT_GT(ghost["duration"].get<float>(), 0.0f);
        EXPECT_GE(ghost["placement"].get<int>(), 1);
        places.push_back(ghost["start_place"].get<int>());
    }
    std::sort(places.begin(), places.end());
    EXPECT_EQ(std::unique(places.begin(), places.end()), places.end()) << "one ghost a starting place";
    EXPECT_NE(run.output.find("Ghost data stored"), std::string::npos) << "the finished run is stored";

    const nlohmann::json& second = races[1];
    ASSERT_EQ(second["ghosts"].size(), 3u) << second.dump(2);
    const nlohmann::json& online = second["ghosts"];
    int onlineCount = 0;
    for (const nlohmann::json& ghost : online) {
        if (ghost["source"] == "online") {
            ++onlineCount;
            EXPECT_EQ(ghost["nickname"], "Bot 1");
            EXPECT_NEAR(ghost["duration"].get<float>(), firstTime, 0.01f);
        }
    }
    if (onlineCount == 0) {
        EXPECT_NE(run.output.find("Slot ID not available for ghost "), std::string::npos)
            << "the stored run was refused only because its starting place was taken\n"
            << second.dump(2);
    } else {
        EXPECT_EQ(onlineCount, 1) << second.dump(2);
    }

    for (const nlohmann::json& race : races) {
        const nlohmann::json& boards = race["boards"];
        ASSERT_GE(boards.size(), 1u) << race.dump(2);
        EXPECT_EQ(boards[0]["name"], "Local");
        EXPECT_EQ(Rows(boards[0]), 1 + static_cast<int>(race["ghosts"].size())) << "every rider";
        EXPECT_GE(boards.size(), 2u) << "the service's boards follow: " << race.dump(2);
    }
}

}  // namespace
