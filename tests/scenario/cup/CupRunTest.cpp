#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/RunSplitslope.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using testsupport::RunSplitslope;

nlohmann::json ReadReport(const fs::path& path) {
    std::ifstream file(path);
    return file ? nlohmann::json::parse(file, nullptr, false) : nlohmann::json();
}

class CupRunTest : public ::testing::Test {
  protected:
    void SetUp() override { ::setenv("XDG_DATA_HOME", _dir.c_str(), 1); }
    // A bot plays cup stages from this state folder; the report's JSON.
    nlohmann::json PlayCup(const std::string& name, int seed, int stages) {
        const fs::path report = _dir / (name + ".json");
        const testsupport::RunOutcome run =
            RunSplitslope("--headless --bots 1 --mode cup_mode --races " + std::to_string(stages) +
                          " --seed " + std::to_string(seed) + " --state-dir '" + (_dir / "state").string() +
                          "' --report '" + report.string() + "'");
        EXPECT_EQ(run.status, 0) << run.output;
        _output = run.output;
        return ReadReport(report);
    }
    testsupport::TempDir _temp{"cup"};
    const fs::path _dir = _temp.Path();
    std::string _output;
};

// The done-when run of the cup: one bot against three computer participants over the
// cup's stages, a winner, the prizes shown and stored; the next session offers what was won.
TEST_F(CupRunTest, ABotPlaysACupToItsPrizesAndKeepsWhatItWon) {
    const nlohmann::json report = PlayCup("first", 18, 6);
    ASSERT_TRUE(report.is_object());
    const nlohmann::json& states = report["states"];
    EXPECT_NE(std::find(states.begin(), states.end(), "SETUP_CAMPAIGN"), states.end());
    EXPECT_NE(std::find(states.begin(), states.end(), "PRIZES"), states.end());
    ASSERT_EQ(report["cups"].size(), 1u);  // the run ends after the first cup's ceremony
    const nlohmann::json& cup = report["cups"][0];
    EXPECT_TRUE(cup["ended"].get<bool>());
    ASSERT_GE(cup["stages"].size(), 3u);
    EXPECT_EQ(report["races"].size(), cup["stages"].size());
    int computers = 0;
    for (const nlohmann::json& participant : cup["stages"][0]["participants"]) {
        computers += participant["computer"].get<bool>() ? 1 : 0;
    }
    EXPECT_EQ(computers, 3);
    // With this seed the bot wins: a character, a colour of it and a board.
    EXPECT_EQ(cup["winner"], "Bot 1");
    ASSERT_EQ(cup["prizes"].size(), 1u);
    const nlohmann::json& won = cup["prizes"][0]["prizes"];
    ASSERT_EQ(won.size(), 3u);
    EXPECT_EQ(won[0]["kind"], "character");
    const std::string character = won[0]["key"];
    EXPECT_EQ(character.rfind("chr_", 0), 0u) << character;

    // The next session loads the bot's stored progress: the character is its own now.
    const nlohmann::json again = PlayCup("second", 2, 1);
    ASSERT_TRUE(again.is_object());
    ASSERT_FALSE(again["players"].empty());
    const nlohmann::json& unlocks = again["players"][0]["unlocks"];
    EXPECT_NE(std::find(unlocks.begin(), unlocks.end(), character), unlocks.end()) << again["players"];
    // Its stored run now races in a computer participant's place.
    EXPECT_NE(_output.find("Ghost updated from :Bot 1"), std::string::npos);
}

TEST_F(CupRunTest, TheSameSeedPlaysTheSameCup) {
    const nlohmann::json first = PlayCup("a", 8, 6);
    fs::remove_all(_dir / "state");
    const nlohmann::json second = PlayCup("b", 8, 6);
    ASSERT_TRUE(first.is_object() && second.is_object());
    EXPECT_EQ(first["cups"], second["cups"]);
    EXPECT_EQ(first["states"], second["states"]);
}

}  // namespace
