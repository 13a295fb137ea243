// The whole game, headless, with simulated phones: boot, title, mode menu.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/assets/DataFolder.h"
#include "engine/assets/RunReport.h"
#include "engine/core/Runtime.h"
#include "game/boot/BootGame.h"
#include "game/boot/GameSession.h"
#include "game/core/GameModeConfigTypes.h"
#include "tests/game/core/GameRig.h"

namespace {

namespace fs = std::filesystem;

void ExpectStatesStartWith(const nlohmann::json& states, const nlohmann::json& expected) {
    ASSERT_GE(states.size(), expected.size()) << states;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(states[i], expected[i]) << states;
    }
}

// Runs the game with bots sent to the single race (players who have done the tutorial) for a
// number of frames and answers its report.
nlohmann::json RunHeadless(int bots, int frames, uint64_t seed = 1,
                           const fs::path& dataDir = fs::path(SPLITSLOPE_SOURCE_DIR) / "data") {
    auto data = engine::DataFolder::Open(dataDir);
    EXPECT_TRUE(data.Ok()) << data.Error();
    engine::RunReport report;
    engine::Runtime runtime;
    game::GameBootSettings settings;
    settings.data = &*data;
    settings.memoryStorage = true;
    settings.bots = bots;
    settings.botMode = "single_race_mode";
    settings.seed = seed;
    settings.report = &report;
    std::string error;
    std::unique_ptr<game::GameSession> session = game::BootGame(runtime, settings, error);
    EXPECT_NE(session, nullptr) << error;
    if (!session) {
        return {};
    }
    for (int i = 0; i < frames; ++i) {
        runtime.Tick(1.0f / 60.0f);
    }
    session->RefreshReport();
    return report.Json();
}

TEST(BootScenario, TwoBotsLeaveTheTitleAndReachTheModeMenu) {
    const nlohmann::json report = RunHeadless(2, 900);
    ASSERT_TRUE(report.contains("states"));
    // Once the mode the master picks exists, the run goes on past the menu.
    ExpectStatesStartWith(report["states"], {"BOOT", "RESET", "START", "SETUP_MODE"});
    ASSERT_EQ(report["players"].size(), 2u);
    int masters = 0;
    for (const nlohmann::json& player : report["players"]) {
        EXPECT_FALSE(player["uuid"].get<std::string>().empty()) << "bots are accounts";
        masters += player["master"].get<bool>() ? 1 : 0;
        for (const char* key : {"device_id", "nickname", "seat", "character", "color", "board",
                                "tutorial_complete", "experience", "unlocks"}) {
            EXPECT_TRUE(player.contains(key)) << key;
        }
    }
    EXPECT_EQ(masters, 1);
}

TEST(BootScenario, TheSameSeedRunsTheSame) {
    EXPECT_EQ(RunHeadless(2, 600, 7), RunHeadless(2, 600, 7));
}

// A copy of the shipped data folder with a mode list of our own.
class LobbyData {
  public:
    explicit LobbyData(const std::string& modes) {
        _root = fs::temp_directory_path() / ("splitslope-boot-" + std::to_string(getpid()));
        fs::remove_all(_root);
        fs::create_directories(_root);
        const fs::path shipped = fs::path(SPLITSLOPE_SOURCE_DIR) / "data";
        fs::copy(shipped, _root, fs::copy_options::recursive);
        std::ofstream(_root / "Configs" / "GameModes.json") << modes;
    }
    ~LobbyData() { fs::remove_all(_root); }
    const fs::path& Root() const { return _root; }

  private:
    fs::path _root;
};

TEST(BootScenario, WithASingleRaceConfigurationTheBotsGetThroughTheLobby) {
    game::GameModeConfigTypes::Register("TestLobby", [](engine::ConfigReader&) {
        return std::make_shared<game::testing::TestModeConfig>("", game::GameStates::SETUP_CHARACTERS);
    });
    LobbyData data(R"({"gameModeConfigs": [{"type": "TestLobby", "gameModeName": "single_race_mode"}]})");
    const nlohmann::json report = RunHeadless(2, 1800, 3, data.Root());
    ASSERT_TRUE(report.contains("states"));
    ExpectStatesStartWith(report["states"],
                          {"BOOT", "RESET", "START", "SETUP_MODE", "SETUP_CHARACTERS", "LOAD"});
    std::set<int> seats;
    for (const nlohmann::json& player : report["players"]) {
        seats.insert(player["seat"].get<int>());
    }
    EXPECT_EQ(seats, (std::set<int>{0, 1}));
}

}  // namespace
