/*
 * Runs translation lookups against a real LocalizationManager placed in a scene, with a fake
 * service and a temporary data folder in place of the real ones. The fixture writes the fallback
 * file and makes its folder the main one before a test body runs, because the manager has read the
 * file by the time Create() returns. Lookups then go either through the manager itself or through
 * LocalizedText, whose static LocalizeString finds the manager without being handed it. Service
 * texts win over the file, and the caller's own fallback text is the last resort.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiText.h"
#include "game/services/LocalizationManager.h"
#include "game/services/LocalizedText.h"
#include "game/services/WorldLayers.h"
#include "tests/engine/assets/TempDataFolder.h"
#include "tests/game/services/FakeAirCon.h"

namespace game {
namespace {

// The texts mix named tags with an already numbered {0}. lobby_ready stands twice with different
// texts, so a lookup shows which of the two pairs won.
constexpr const char* kTranslations = R"({"values": [
    {"id": "prize_new_char_format", "text": "%character% is now unlocked"},
    {"id": "game_bonusspeed_percentage", "text": "{0} Speed"},
    {"id": "mapselect_unlock_hint", "text": "Finish %mapname% under %racetime%"},
    {"id": "lobby_ready", "text": "Ready"},
    {"id": "lobby_ready", "text": "Ready!"}
]})";

class LocalizationTest : public ::testing::Test {
  protected:
    // The fake service is attached only after AddComponent returns, so the fallback file is read
    // without it. A test that needs another file has to write it before this call.
    LocalizationManager& Create(CountryFlags flags = {}) {
        engine::GameObject& object = runtime.Scenes().ActiveScene().CreateObject("GameManager");
        LocalizationManager* manager = object.AddComponent<LocalizationManager>(std::move(flags));
        manager->SetAirCon(&airCon);
        return *manager;
    }
    // data was opened while the members were built, before this write, so the file has to be read
    // from the folder at load time.
    void SetUp() override {
        folder.Write("Localization/fallbackTranslations.json", kTranslations);
        engine::DataFolder::SetMain(&data);
    }
    // SetMain holds a plain pointer into the fixture, so it is cleared before the members go away.
    void TearDown() override { engine::DataFolder::SetMain(nullptr); }

    // folder has to stay above data, whose initializer calls folder.Open(); members are built in
    // the order they are declared.
    engine::testing::TempDataFolder folder;
    engine::DataFolder data = folder.Open();
    engine::Runtime runtime;
    testing::FakeAirCon airCon;
};

// Tags become placeholders by their position in the call: the first one passed turns into {0}, the
// second into {1}.
TEST_F(LocalizationTest, FallbackFileAnswersWithTagsTurnedIntoPlaceholders) {
    airCon.ready = false;
    LocalizationManager& manager = Create();
    // The backup file alone makes the manager ready, even while the service is not.
    ASSERT_TRUE(manager.IsReady());
    EXPECT_EQ(LocalizationManager::Instance(), &manager);
    engine::LogCapture log;
    EXPECT_EQ(LocalizedText::LocalizeString("prize_new_char_format", "x", "%character%"),
              "{0} is now unlocked");
    // This text has no %percentage% to replace, so it comes back as stored.
    EXPECT_EQ(LocalizedText::LocalizeString("game_bonusspeed_percentage", "x", "%percentage%"), "{0} Speed");
    EXPECT_EQ(LocalizedText::LocalizeString("mapselect_unlock_hint", "x", "%mapname%", "%racetime%"),
              "Finish {0} under {1}");
    EXPECT_EQ(LocalizedText::LocalizeString("lobby_ready", "x"), "Ready!");  // a later pair replaces
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AirCon plug-in not ready, trying out backup"));

    // A key is cached in its tagged form for tagged calls only.
    std::string text;
    ASSERT_TRUE(manager.TryGetTranslatedString("prize_new_char_format", text));
    EXPECT_EQ(text, "%character% is now unlocked");
}

TEST_F(LocalizationTest, ServiceTranslationsComeFirst) {
    airCon.translations["lobby_ready"] = "Valmis";
    Create();
    engine::LogCapture log;
    EXPECT_EQ(LocalizedText::LocalizeString("lobby_ready", "Ready"), "Valmis");
    // The service has no such key, so the file answers, and the log count below shows that this
    // step down is not reported as an error.
    EXPECT_EQ(LocalizedText::LocalizeString("game_bonusspeed_percentage", "?"), "{0} Speed");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// The first lookup has to run before Create(): with no manager, even the tags stay in the text.
// With a manager, a missing key still has its tags numbered, so "%rank% place" becomes "{0}
// place".
TEST_F(LocalizationTest, MissingKeysGiveTheFallbackWithTagsReplacedAndNoManagerTheFallbackAsItStands) {
    EXPECT_EQ(LocalizedText::LocalizeString("prize_new_map_format", "A new map %mapname% has been unlocked!",
                                            "%mapname%"),
              "A new map %mapname% has been unlocked!");
    Create();
    engine::LogCapture log;
    EXPECT_EQ(LocalizedText::LocalizeString("no_such_key", "%rank% place", "%rank%"), "{0} place");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Translation not found for tag: no_such_key"));
}

TEST_F(LocalizationTest, BadFallbackFileKeepsTheManagerUnreadyWithoutLookupLogs) {
    // Valid JSON of the wrong shape: the id is a number and there is no text. It replaces the good
    // file before Create() reads it.
    folder.Write("Localization/fallbackTranslations.json", R"({"values": [{"id": 3}]})");
    engine::LogCapture log;
    LocalizationManager& manager = Create();
    EXPECT_FALSE(manager.IsReady());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Translations parsing error"));
    log.Clear();
    EXPECT_EQ(LocalizedText::LocalizeString("lobby_ready", "Ready"), "Ready");
    EXPECT_EQ(log.Entries().size(), 0u);

    // A file that is gone gives a loading error, where a malformed one gave a parsing error.
    std::filesystem::remove(folder.Root() / "Localization/fallbackTranslations.json");
    manager.LoadFallbackTranslations(data);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Translations loading error"));
    EXPECT_FALSE(manager.BackupTranslationsLoaded());
}

TEST_F(LocalizationTest, TextElementsAreTranslatedWhenCreated) {
    Create();
    engine::GameObject& label = runtime.Scenes().ActiveScene().CreateObject("Label");
    auto* text = label.AddComponent<engine::UiText>();
    text->SetText("authored");
    // The key is looked up while the component is being added, so the UiText has to be on the
    // object already.
    auto* localized = label.AddComponent<LocalizedText>("lobby_ready");
    EXPECT_EQ(text->Text(), "Ready!");
    EXPECT_FALSE(localized->Localize("no_such_key"));
    EXPECT_EQ(text->Text(), "Ready!");  // a missing key keeps the text
    EXPECT_FALSE(localized->Localize(""));
    // Called without tags, Localize shows the stored text with its named tag untouched.
    EXPECT_TRUE(localized->Localize("prize_new_char_format"));
    EXPECT_EQ(text->Text(), "%character% is now unlocked");

    WorldLayers::EnsureDefined();
    localized->SetWorldLayers(nullptr);  // no player: the first player's layer
    EXPECT_EQ(label.Layer(), WorldLayers::GetWorldUILayer(0));

    // The key exists, but there is no UiText on this object to write to, so the result is false.
    engine::GameObject& bare = runtime.Scenes().ActiveScene().CreateObject("Bare");
    EXPECT_FALSE(bare.AddComponent<LocalizedText>("lobby_ready")->Localize("lobby_ready"));
}

// Codes and images are paired by position, and blanks around a code do not count: " FI" is found
// at index 1 and gives the second image. SE at index 2 has no image, so the call returns false and
// hands out the fallback flag.
TEST_F(LocalizationTest, FlagsByCountryCodeWithFallback) {
    CountryFlags flags;
    flags.fallbackFlag = "Flags/unknown.png";
    flags.flagOrder = "US, FI,SE";
    flags.flags = {"Flags/us.png", "Flags/fi.png"};  // one code more than images
    LocalizationManager& manager = Create(flags);
    std::string flag;
    EXPECT_TRUE(manager.GetFlagFromCountryCode("FI", flag));
    EXPECT_EQ(flag, "Flags/fi.png");
    EXPECT_FALSE(manager.GetFlagFromCountryCode("SE", flag));
    EXPECT_EQ(flag, "Flags/unknown.png");
    EXPECT_FALSE(manager.GetFlagFromCountryCode("", flag));
}

// Reads the data folder of the source tree instead of the temporary one. The service is off, so a
// key missing from that file cannot be covered by it.
TEST_F(LocalizationTest, ShippedFallbackFileHasTheGameKeys) {
    // SPLITSLOPE_SOURCE_DIR has to be defined as a string literal, since it is joined with "/data"
    // at compile time.
    auto shipped = engine::DataFolder::Open(SPLITSLOPE_SOURCE_DIR "/data");
    ASSERT_TRUE(shipped) << shipped.Error();
    engine::DataFolder::SetMain(&*shipped);
    airCon.ready = false;
    Create();
    engine::LogCapture log;
    for (const char* key : {"prize_new_board_format", "prize_new_char_format", "prize_new_color_format",
                            "prize_new_map_format", "game_lap_format", "endgame_format_points", "lobby_ready",
                            "map_tutorial", "mode_singlerace_name", "title_join_phone"}) {
        std::string text;
        auto& manager = *LocalizationManager::Instance();
        EXPECT_TRUE(manager.TryGetTranslatedString(key, text)) << key;
        EXPECT_FALSE(text.empty()) << key;
    }
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Translation not found"));
}

}  // namespace
}  // namespace game
