/*
 * Checks that single race settings are read from JSON into a usable config, and that a faulty
 * settings text is refused with an error a person can act on. Good input goes through the mode
 * list with the shipped data, bad input straight to the settings loader.
 */
#include <gtest/gtest.h>

#include "engine/assets/DataFolder.h"
#include "game/core/GameModeConfigTypes.h"
#include "game/race/SingleRaceGameModeConfig.h"
#include "tests/engine/assets/TempDataFolder.h"

namespace game {
namespace {

// The mode type has to be registered before the list is loaded, since the list names it only by
// the string "SingleRace". Changing the lap count, track indices or wait in the shipped settings
// breaks this test.
TEST(SingleRaceConfig, TheShippedSettingsAndTrackListLoadThroughTheModeList) {
    auto data = engine::DataFolder::Open(SPLITSLOPE_SOURCE_DIR "/data");
    ASSERT_TRUE(data);
    engine::testing::TempDataFolder folder;
    folder.Write("Configs/GameModes.json",
                 R"({"gameModeConfigs": [{"type": "SingleRace", "gameModeName": "single_race_mode",
                      "config": "Configs/single_race_mode.json"}]})");
    // The list from the temporary folder, the settings and tracks from the shipped data.
    SingleRaceGameModeConfig::Register(*data);
    auto modes = GameModeConfigTypes::Load(folder.Open(), "Configs/GameModes.json");
    ASSERT_TRUE(modes) << modes.Error();
    ASSERT_EQ(modes->size(), 1u);
    const auto* config = dynamic_cast<const SingleRaceGameModeConfig*>(modes->front().get());
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->gameModeName, "single_race_mode");
    EXPECT_EQ(config->settings.lapCount, 3);
    EXPECT_EQ(config->settings.newbieMapIdx, 2);
    EXPECT_EQ(config->settings.firstStartMapIdx, 2);
    EXPECT_FLOAT_EQ(config->settings.endWaitFinishLine, 1.25f);
    EXPECT_GT(config->maps.maps.size(), 2u);
}

TEST(SingleRaceConfig, BadSettingsNameTheFileAndField) {
    engine::testing::TempDataFolder folder;
    const engine::DataFolder data = folder.Open();
    // In order: a value out of range, an unknown key, a missing required key and a string where a
    // number belongs.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"lobbySceneAsset": "L", "prizesSceneAsset": "P", "maps": "M", "lapCount": 0})", "lapCount"},
        {R"({"lobbySceneAsset": "L", "prizesSceneAsset": "P", "maps": "M", "laps": 3})", "laps"},
        {R"({"lobbySceneAsset": "L", "maps": "M"})", "prizesSceneAsset"},
        {R"({"lobbySceneAsset": "L", "prizesSceneAsset": "P", "maps": "M", "newbieMapIdx": "two"})",
         "newbieMapIdx"},
    };
    for (const auto& [text, field] : cases) {
        // The same file is overwritten for each case.
        folder.Write("Configs/race.json", text);
        auto settings = SingleRaceGameModeConfig::LoadSettings(data, "Configs/race.json");
        ASSERT_FALSE(settings) << field;
        EXPECT_NE(settings.Error().find("race.json"), std::string::npos) << settings.Error();
        EXPECT_NE(settings.Error().find(field), std::string::npos) << settings.Error();
    }
}

}  // namespace
}  // namespace game
