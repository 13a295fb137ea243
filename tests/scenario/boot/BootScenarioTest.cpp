// The whole game, headless, with simulated phones: boot, title, mode menu.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/DataFolder.h"
#include "engine/assets/RunReport.h"
#include "engine/core/Runtime.h"
#include "game/core/BootGame.h"
#include "game/core/GameSession.h"

namespace {

// Runs the game with bots for a number of frames and answers its report.
nlohmann::json RunHeadless(int bots, int frames, uint64_t seed = 1) {
    auto data = engine::DataFolder::Open(std::filesystem::path(SPLITSLOPE_SOURCE_DIR) / "data");
    EXPECT_TRUE(data.Ok()) << data.Error();
    engine::RunReport report;
    engine::Runtime runtime;
    game::GameBootSettings settings;
    settings.data = &*data;
    settings.memoryStorage = true;
    settings.bots = bots;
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
    EXPECT_EQ(report["states"], nlohmann::json({"BOOT", "RESET", "START", "SETUP_MODE"}));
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

}  // namespace
