/*
 * Checks the rules of the game's content: which characters, skins, boards and maps a player may
 * use, which of them can be prizes, and what lookups return when they find nothing. Most of the
 * rule tests work on the small catalogue of TestCatalogue.h, with FakeUnlocks as the player, so
 * the expected indices follow from the items listed there. The last two tests load real JSON,
 * first the shipped files and then broken ones written to a temporary folder. Maps are loaded
 * before cups in both, because CampaignConfig::LoadAll resolves the map ids of a cup against them.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/content/CampaignConfig.h"
#include "game/content/ColorsConfig.h"
#include "game/content/IndexWrap.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/content/TransformsCollection.h"
#include "game/services/CountryFlags.h"
#include "game/services/LocalizationManager.h"
#include "tests/engine/assets/TempDataFolder.h"
#include "tests/game/content/TestCatalogue.h"

namespace game {
namespace {

using testing::FakeUnlocks;

TEST(CatalogueTest, IndexWrapCoversEveryInteger) {
    // The remainder operator keeps the sign of its left side, so -6 % 5 is -1 and has to be
    // shifted by 5 to give 4. The two extremes make sure that this shift doesn't overflow:
    // INT32_MIN leaves -3, which becomes 2.
    const std::vector<std::pair<int64_t, int>> cases = {{-1, 4}, {7, 2},  {5, 0},         {0, 0},
                                                        {-5, 0}, {-6, 4}, {INT32_MIN, 2}, {INT32_MAX, 2}};
    for (const auto& [input, wrapped] : cases) {
        EXPECT_EQ(WrapIndex(input, 5), wrapped) << input;
    }
}

TEST(CatalogueTest, AvailabilityRule) {
    const SelectableCharactersConfig characters = testing::MakeCharacters();
    const FakeUnlocks fresh;
    const FakeUnlocks owner({"chr_bo"});
    int safe = -1;
    // There are four characters, so -3 wraps to 1, which is Bo. The wrapped index is written to
    // the second argument, whatever the answer is.
    EXPECT_TRUE(characters.ValidateCharacterIdx(-3, safe, nullptr));  // no player: everything
    EXPECT_EQ(safe, 1);
    // Bo is Loot with the key chr_bo, which the fresh player lacks; below, 5 wraps to the same
    // character for a player who owns it.
    EXPECT_FALSE(characters.ValidateCharacterIdx(1, safe, &fresh));
    EXPECT_TRUE(characters.ValidateCharacterIdx(5, safe, &owner));
    EXPECT_TRUE(characters.ValidateCharacterIdx(3, safe, &fresh));  // Loot without a key
    // Ava has three skins, so -1 wraps to 2, the locked Gold. The index is still written although
    // the answer is false.
    EXPECT_FALSE(characters.Item(0).ValidateColorIdx(-1, safe, &fresh));
    EXPECT_EQ(safe, 2);
}

TEST(CatalogueTest, RandomPicksOnlyUsableItemsAndPrizesOnlyLockedLoot) {
    const SelectableCharactersConfig characters = testing::MakeCharacters();
    const SelectableBoardsConfig boards = testing::MakeBoards();
    const FakeUnlocks fresh;
    // The fixed seed makes the picks repeatable. With 200 rounds each usable character is expected
    // to turn up at least once, which the set compared after the loop requires.
    engine::Random random(11);
    std::set<int> picked;
    for (int i = 0; i < 200; ++i) {
        const SelectableCharactersConfig::CharacterData* character = nullptr;
        const int index = characters.GetRandomCharacter(character, &fresh, random);
        EXPECT_NE(index, 1);
        // The pointer leads to the entry inside the config and is no copy, so it is valid only as
        // long as the config keeps that entry in place.
        EXPECT_EQ(character, &characters.Item(index));
        picked.insert(index);
        const SelectableBoardsConfig::BoardData* board = nullptr;
        EXPECT_NE(boards.GetRandomBoard(board, &fresh, random), 1);

        int prizeIdx = -1;
        // Bo is the only candidate: Ava and Cy are free, and Dot has no key that could be won.
        EXPECT_EQ(characters.GetRandomUnlockable(&fresh, prizeIdx, random), &characters.Item(1));
        EXPECT_EQ(prizeIdx, 1);  // Dot is Loot but keyless, so never a prize
        // Colour prizes only come from characters the player can ride.
        const auto* skin = characters.GetRandomUnlockableColor(&fresh, random);
        // Three Loot skins exist, but Neon belongs to Bo, whom this player can't ride yet, and
        // Keyless has no key. That leaves Ava's Gold in every round.
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->skinName, "Gold");
    }
    EXPECT_EQ(picked, (std::set<int>{0, 2, 3}));

    int idx = -1;
    // Without a player nothing counts as locked, so there is no prize to give. The index is set to
    // 0 all the same, so callers have to test the pointer and not the index.
    EXPECT_EQ(characters.GetRandomUnlockable(nullptr, idx, random), nullptr);
    EXPECT_EQ(idx, 0);
    EXPECT_EQ(characters.GetRandomUnlockableColor(nullptr, random), nullptr);
    const FakeUnlocks everything({"chr_bo", "bo_neon", "ava_gold", "brd_x"});
    EXPECT_EQ(boards.GetRandomUnlockable(&everything, idx, random), nullptr);
    // The filter turns down Bo, the one item that could be won, and the result is null instead of
    // an item that fails the filter.
    EXPECT_EQ(characters.GetRandomUnlockable(&fresh, idx, random,
                                             [](const auto& c) { return c.characterName != "Bo"; }),
              nullptr);

    int characterIdx = -1;
    int skinIdx = -1;
    // A skin is found by its address and not by its contents, so it must be a reference into this
    // config. Neon is skin 1 of character 1.
    EXPECT_EQ(characters.FindCharacterThatOwnsSkin(&characters.Item(1).Item(1), characterIdx, skinIdx),
              &characters.Item(1));
    EXPECT_EQ(skinIdx, 1);
    const SelectableCharactersConfig::CharacterData::CharacterSkin stray;
    EXPECT_EQ(characters.FindCharacterThatOwnsSkin(&stray, characterIdx, skinIdx), nullptr);
    // After a failed search the character index is the number of characters, here 4, one past the
    // last valid index.
    EXPECT_EQ(characterIdx, characters.Size());
}

TEST(CatalogueTest, TrackUnlockNeedsAStrictlyFasterRecord) {
    MapDataConfig track;
    // The condition is the id of another map and the time to beat there. The player's record is
    // looked up under that id with rec_ in front.
    track.unlockData = {"map_a", 90};
    struct Row {
        std::map<std::string, float> records;
        bool unlocked;
    };
    // In order: no record, for which FakeUnlocks returns -1; a record equal to the limit, which
    // isn't enough; one just below it; a record of 0, which counts as none; and a fast time on a
    // different map.
    for (const Row& row :
         {Row{{}, false}, Row{{{"rec_map_a", 90}}, false}, Row{{{"rec_map_a", 89.99f}}, true},
          Row{{{"rec_map_a", 0}}, false}, Row{{{"rec_map_b", 10}}, false}}) {
        const FakeUnlocks player({}, row.records);
        EXPECT_EQ(track.CheckIfUnlocked(&player), row.unlocked);
    }
    // A limit of 0 or an empty map id means there is no condition, so the map is open even without
    // a player.
    track.unlockData.otherMapRecord = 0;
    EXPECT_TRUE(track.CheckIfUnlocked(nullptr));
    track.unlockData = {"", 90};
    EXPECT_TRUE(track.CheckIfUnlocked(nullptr));
}

TEST(CatalogueTest, UnlockMessagesWithoutTranslations) {
    // The game's translations, none of them for these keys: the English texts fill their names in.
    engine::testing::TempDataFolder folder;
    folder.Write("Localization/fallbackTranslations.json", R"({"values": [{"id": "other", "text": "x"}]})");
    engine::DataFolder data = folder.Open();
    // The main folder is set only while LocalizationManager is created, and cleared before the
    // messages are asked for.
    engine::DataFolder::SetMain(&data);
    engine::Runtime runtime;
    runtime.Scenes()
        .ActiveScene()
        .CreateObject("GameManager")
        .AddComponent<LocalizationManager>(CountryFlags{});
    engine::DataFolder::SetMain(nullptr);
    engine::LogCapture log;
    const SelectableCharactersConfig characters = testing::MakeCharacters();
    EXPECT_EQ(characters.Item(1).UnlockMessage(), "<color=yellow>Bo</color> is now unlocked");
    // The skin's message names its character, which works because MakeCharacters copies the
    // character's name into each of its skins.
    EXPECT_EQ(characters.Item(1).Item(1).UnlockMessage(),
              "A new <color=yellow>color</color> is now available for <color=yellow>Bo</color>");
    EXPECT_EQ(testing::MakeBoards().Item(1).UnlockMessage(),
              "A new <color=yellow>board</color> was added to your collection");
    MapDataConfig track;
    track.mapName = "Pinewood Run";
    track.mapTranslationId = "map_pinewood_run";
    EXPECT_EQ(track.UnlockMessage(), "A new map <color=yellow>Pinewood Run</color> has been unlocked!");
    // A map has no key of its own here: its translation id serves as the key, and it reports Loot
    // although no unlock type was set.
    EXPECT_EQ(track.UnlockKey(), "map_pinewood_run");
    EXPECT_EQ(track.UnlockMethod(), UnlockType::Loot);
}

TEST(CatalogueTest, SeatColoursAndAnchorsFallBack) {
    ColorsConfig colors;
    colors.colorDatas = {{0, engine::Color::Magenta(), "<color=#FF00FF>"},
                         {0, engine::Color::Green(), "dup"}};
    engine::Color color;
    std::string tag;
    EXPECT_TRUE(colors.TryGetColorTag(0, tag));
    EXPECT_EQ(tag, "<color=#FF00FF>");  // the first entry of a seat wins
    // A seat without an entry returns false but still overwrites the output, with white for the
    // colour and an empty string for the tag, so nothing of the earlier lookup remains.
    EXPECT_FALSE(colors.TryGetColor(3, color));
    EXPECT_EQ(color, engine::Color::White());
    EXPECT_FALSE(colors.TryGetColorTag(3, tag));
    EXPECT_EQ(tag, "");

    engine::Runtime runtime;
    engine::GameObject& track = runtime.Scenes().ActiveScene().CreateObject("Track");
    engine::GameObject& spawn = track.CreateChild("Spawn");
    auto* anchors = track.AddComponent<TransformsCollection>();
    anchors->transforms = {{"SpawnPoint_0", &spawn.GetTransform()}};
    engine::Transform* found = nullptr;
    EXPECT_TRUE(anchors->TryGetTransfom("SpawnPoint_0", found));
    EXPECT_EQ(found, &spawn.GetTransform());
    // For an unknown name the result is false and the pointer leads to the transform of the object
    // that holds the collection, so it is not null after a failed lookup.
    EXPECT_FALSE(anchors->TryGetTransfom("FinishLine", found));
    EXPECT_EQ(found, &track.GetTransform());
}

TEST(CatalogueTest, PreloadingCompletesOnceWhenEveryItemArrived) {
    // Keeps the callbacks instead of calling them, which lets the test decide when each asset
    // arrives. It is declared before the boards that get its pointer and so outlives them.
    struct Loader : AssetPreloader {
        std::vector<Done> waiting;
        void LoadAsync(const std::string&, Done done) override { waiting.push_back(std::move(done)); }
    } loader;
    SelectableBoardsConfig boards = testing::MakeBoards();
    // Board 1 keeps its empty asset path and needs no loading, so three boards lead to just two
    // requests.
    boards.boards[0].boardAsset = "Templates/Boards/plank.json";
    boards.boards[2].boardAsset = "Templates/Boards/comet.json";
    boards.SetPreloader(&loader);
    int completions = 0;
    boards.StartPreloading([&](IPreloadable&) { ++completions; });
    ASSERT_EQ(loader.waiting.size(), 2u);
    loader.waiting[0](true);
    // One of two assets has arrived; completion must wait for the other.
    EXPECT_EQ(completions, 0);
    loader.waiting[1](true);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(boards.IsPreloaded());
    // Once everything is loaded, a further call completes before it returns and asks the loader
    // for nothing, so the number of requests stays at two.
    boards.StartPreloading([&](IPreloadable&) { ++completions; });
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(loader.waiting.size(), 2u);
}

TEST(CatalogueTest, ShippedCatalogueLoads) {
    auto data = engine::DataFolder::Open(SPLITSLOPE_SOURCE_DIR "/data");
    ASSERT_TRUE(data) << data.Error();
    auto characters = SelectableCharactersConfig::Load(*data, "Content/Characters.json");
    ASSERT_TRUE(characters) << characters.Error();
    auto boards = SelectableBoardsConfig::Load(*data, "Content/Boards.json");
    ASSERT_TRUE(boards) << boards.Error();
    auto maps = SelectableMapsConfig::Load(*data, "Content/Maps.json");
    ASSERT_TRUE(maps) << maps.Error();
    auto cups = CampaignConfig::LoadAll(*data, "Content/Cups.json", *maps);
    ASSERT_TRUE(cups) << cups.Error();
    ASSERT_FALSE(cups->empty());
    EXPECT_FALSE((*cups)[0]->excludedPrizePools.empty());
    auto flags = CountryFlags::Load(*data, "Content/CountryFlags.json");
    ASSERT_TRUE(flags) << flags.Error();
    auto colors = ColorsConfig::Load(*data, "Content/Colors.json");
    ASSERT_TRUE(colors) << colors.Error();
    // The game seats 0 to 3 each need a tag in the shipped colours; a missing one would silently
    // yield an empty string.
    for (int seat = 0; seat < 4; ++seat) {
        std::string tag;
        EXPECT_TRUE(colors->TryGetColorTag(seat, tag)) << seat;
    }
    // The skins know their character, for the colour prize message.
    EXPECT_EQ(characters->Item(3).Item(1).ownerCharacterName, characters->Item(3).characterName);
}

TEST(CatalogueTest, BadCatalogueFilesNameFileAndField) {
    engine::testing::TempDataFolder folder;
    // One entry holds several faults at once: a hyphen in the key, an empty skin list and an
    // unknown field. All must appear in the same error, so loading can't stop at the first.
    folder.Write("Content/Characters.json",
                 R"({"characters": [{"characterName": "A", "unlockType": "Loot", "unlockKey": "a-b",
                     "characterSkins": [], "colour": 2}]})");
    // This file is valid on purpose, so that the cup's first map id resolves and only its second,
    // at index 1, is reported.
    folder.Write("Content/Maps.json",
                 R"({"maps": [{"mapName": "A", "mapTranslationId": "m", "sceneAsset": "s"}]})");
    folder.Write("Content/Cups.json", R"({"cups": [{"id": "c", "translationIdName": "t", "campaignName": "C",
                     "maps": ["m", "nowhere"], "excludedPrizePools": ["ghost"]}]})");
    const engine::DataFolder data = folder.Open();
    auto characters = SelectableCharactersConfig::Load(data, "Content/Characters.json");
    ASSERT_FALSE(characters);
    EXPECT_NE(characters.Error().find("data/Content/Characters.json: field 'characters[0].unlockKey'"),
              std::string::npos)
        << characters.Error();
    EXPECT_NE(characters.Error().find("characters[0].characterSkins"), std::string::npos);
    EXPECT_NE(characters.Error().find("needs at least one character"), std::string::npos);
    EXPECT_NE(characters.Error().find("characters[0].colour"), std::string::npos);  // a misspelt field

    auto maps = SelectableMapsConfig::Load(data, "Content/Maps.json");
    ASSERT_TRUE(maps) << maps.Error();
    auto cups = CampaignConfig::LoadAll(data, "Content/Cups.json", *maps);
    ASSERT_FALSE(cups);
    EXPECT_NE(cups.Error().find("cups[0].maps[1]"), std::string::npos) << cups.Error();
    EXPECT_NE(cups.Error().find("cups[0].excludedPrizePools[0]"), std::string::npos);
}

}  // namespace
}  // namespace game
