/*
 * Checks the cup settings that ship in the data folder, and how errors in such settings are
 * reported. The first two tests load the real game mode list through one helper, which fills a
 * vector owned by the test and hands back a pointer to the cup's entry in it. One then looks at
 * each campaign's tracks, picture and prize exclusions, the other sets the locked items of the
 * catalogues against those exclusions. The last test writes small broken files to a temporary
 * folder instead and reads the error text.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/assets/DataFolder.h"
#include "game/content/SelectableBoardsConfig.h"
#include "game/content/SelectableCharactersConfig.h"
#include "game/core/GameMode.h"
#include "game/core/GameModeConfigTypes.h"
#include "game/race/RacingModes.h"
#include "game/race/cup/CupGameModeConfig.h"
#include "game/race/cup/CupPrizes.h"
#include "tests/engine/assets/TempDataFolder.h"

namespace game {
namespace {

const engine::DataFolder& ShippedData() {
    // Opened on the first call and kept until the program ends, so the tests share one folder
    // object.
    static const engine::DataFolder data =
        std::move(engine::DataFolder::Open(SPLITSLOPE_SOURCE_DIR "/data").Value());
    return data;
}

// The result points into modes, so it is valid only while the caller keeps that vector's entries.
// It is null when loading fails, when no mode is called "cup_mode", or when that entry has another
// config type.
const CupGameModeConfig* ShippedCup(std::vector<std::shared_ptr<const GameModeConfig>>& modes) {
    RegisterRacingModes(ShippedData());
    auto loaded = GameModeConfigTypes::Load(ShippedData(), "Configs/GameModes.json");
    // ASSERT_TRUE can't be used in a function that returns a value, so the failure is recorded
    // here and the callers stop on the null pointer.
    EXPECT_TRUE(loaded) << loaded.Error();
    if (!loaded) {
        return nullptr;
    }
    modes = std::move(*loaded);
    for (const auto& mode : modes) {
        if (mode->gameModeName == "cup_mode") {
            return dynamic_cast<const CupGameModeConfig*>(mode.get());
        }
    }
    return nullptr;
}

TEST(CupConfig, TheShippedCupsRaceThreeDifferentTracksEachAndShowTheirPictures) {
    std::vector<std::shared_ptr<const GameModeConfig>> modes;
    const CupGameModeConfig* cup = ShippedCup(modes);
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->settings.firstPlaceScoreDelta, 2);
    EXPECT_EQ(cup->settings.forthPlaceScoreDelta, -1);
    ASSERT_GE(cup->campaigns.size(), 3u);
    for (const auto& campaign : cup->campaigns) {
        SCOPED_TRACE(campaign->campaignName);
        EXPECT_GE(campaign->stages, 3);
        std::set<std::string> tracks;
        for (const auto& map : campaign->maps) {
            tracks.insert(map->mapTranslationId);
        }
        // The set drops repeats, so equal sizes mean no track occurs twice in a cup: maps A, B, A
        // would give 2 against 3.
        EXPECT_EQ(tracks.size(), campaign->maps.size());
        EXPECT_GE(tracks.size(), 3u);
        EXPECT_TRUE(ShippedData().Exists(campaign->image)) << campaign->image;
        EXPECT_FALSE(campaign->excludedPrizePools.empty());
    }
    EXPECT_NE(cup->CreateGameMode(), nullptr);
}

TEST(CupConfig, EveryLockedCharacterColourAndBoardCanBeWonInSomeCup) {
    std::vector<std::shared_ptr<const GameModeConfig>> modes;
    const CupGameModeConfig* cup = ShippedCup(modes);
    ASSERT_NE(cup, nullptr);
    auto characters = SelectableCharactersConfig::Load(ShippedData(), "Content/Characters.json");
    auto boards = SelectableBoardsConfig::Load(ShippedData(), "Content/Boards.json");
    ASSERT_TRUE(characters && boards);
    std::vector<std::string> locked;
    for (const auto& character : characters->characters) {
        // A colour is judged by its own unlock type below, even when its character isn't loot.
        if (character.unlockType == UnlockType::Loot && !character.unlockKey.empty()) {
            locked.push_back(character.unlockKey);
        }
        for (const auto& skin : character.characterSkins) {
            if (skin.unlockType == UnlockType::Loot && !skin.unlockKey.empty()) {
                locked.push_back(skin.unlockKey);
            }
        }
    }
    for (const auto& board : boards->boards) {
        if (board.unlockType == UnlockType::Loot && !board.unlockKey.empty()) {
            locked.push_back(board.unlockKey);
        }
    }
    // Without these known keys a filter that matched nothing would leave the list empty, and the
    // loop below would pass without checking anything.
    for (const char* wanted : {"chr_kit", "chr_otto", "chr_yeti"}) {
        EXPECT_NE(std::find(locked.begin(), locked.end(), wanted), locked.end()) << wanted;
    }
    for (const std::string& key : locked) {
        bool winnable = false;
        for (const auto& campaign : cup->campaigns) {
            const CupPrizes::Pools pools = CupPrizes::Pools::Of(*campaign);
            // One cup that doesn't exclude the key is enough.
            winnable = winnable || !pools.excluded.contains(key);
        }
        EXPECT_TRUE(winnable) << key << " is excluded by every cup";
    }
}

TEST(CupConfig, BadSettingsNameTheFileAndField) {
    engine::testing::TempDataFolder folder;
    const engine::DataFolder data = folder.Open();
    // A required field left out, a field that isn't known, and text where a number belongs.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"lobbySceneAsset": "L", "prizesSceneAsset": "P", "maps": "M"})", "campaigns"},
        {R"({"lobbySceneAsset": "L", "prizesSceneAsset": "P", "campaigns": "C", "maps": "M", "points": 2})",
         "points"},
        {R"({"lobbySceneAsset": "L", "prizesSceneAsset": "P", "campaigns": "C", "maps": "M",
             "firstPlaceScoreDelta": "two"})",
         "firstPlaceScoreDelta"},
    };
    for (const auto& [text, field] : cases) {
        // Each case overwrites the same file, so the settings must be read afresh for the error to
        // name the right field.
        folder.Write("Configs/cup.json", text);
        auto settings = CupGameModeConfig::LoadSettings(data, "Configs/cup.json");
        ASSERT_FALSE(settings) << field;
        EXPECT_NE(settings.Error().find("cup.json"), std::string::npos) << settings.Error();
        EXPECT_NE(settings.Error().find(field), std::string::npos) << settings.Error();
    }
}

}  // namespace
}  // namespace game
