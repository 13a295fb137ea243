/*
 * Turns a "Tutorial" entry of the mode list into a config that can start the mode. The registered
 * reader loads the settings file, looks the tutorial's track up in the loaded track list and
 * builds the config from the settings, the track and the rider hooks. CreateGameMode later makes
 * the running mode, which holds a reference to its config, so the config has to outlive it.
 */
#include "game/race/tutorial/TutorialGameModeConfig.h"

#include "engine/assets/ConfigFile.h"
#include "engine/assets/ConfigReader.h"
#include "engine/assets/DataFolder.h"
#include "game/core/GameModeConfigTypes.h"
#include "game/race/RaceModeEntry.h"
#include "game/race/tutorial/TutorialGameMode.h"
#include "game/services/LocalizedText.h"

namespace game {

// These fields belong to RaceModeSettings, and a derived constructor can't name inherited fields
// in its initializer list, so they are assigned in the body. ReadConfig doesn't list them as keys,
// so the settings file can't change them.
TutorialModeSettings::TutorialModeSettings() {
    saveHighscores = false;
    useOnlineGhosts = false;
    friendsLeaderboard = false;
    countryLeaderboard = false;
    globalLeaderboard = false;
    leaderboardPanelDisplayTime = 1.0f;
    leaderboardPanelDisplayTimeExtra = 1.0f;
}

void ReadConfig(engine::ConfigReader& reader, TutorialModeSettings& s) {
    if (!reader.ExpectObject()) {
        return;
    }
    // The same eight keys are read below; a new setting has to be added in both places.
    reader.AllowOnly({"lobbySceneAsset", "maps", "tutorialMap", "introSkipHoldDuration", "nextModeName",
                      "endWaitFinishLine", "endWaitForTheLastResults", "endWaitForLeaderboards"});
    reader.Require("lobbySceneAsset", s.lobbySceneAsset)
        .Require("maps", s.maps)
        .Require("tutorialMap", s.tutorialMap)
        .Read("introSkipHoldDuration", s.introSkipHoldDuration)
        .Read("nextModeName", s.nextModeName)
        .Read("endWaitFinishLine", s.endWaitFinishLine)
        .Read("endWaitForTheLastResults", s.endWaitForTheLastResults)
        .Read("endWaitForLeaderboards", s.endWaitForLeaderboards);
    // The skip hold has to stay above zero, while the waits at the end may be zero.
    CheckAtLeast(reader, "introSkipHoldDuration", s.introSkipHoldDuration, 0.01f);
    CheckAtLeast(reader, "endWaitFinishLine", s.endWaitFinishLine, 0.0f);
    CheckAtLeast(reader, "endWaitForTheLastResults", s.endWaitForTheLastResults, 0.0f);
    CheckAtLeast(reader, "endWaitForLeaderboards", s.endWaitForLeaderboards, 0.0f);
}

TutorialGameModeConfig::TutorialGameModeConfig(std::string name, TutorialModeSettings settingsIn,
                                               std::shared_ptr<const MapDataConfig> map,
                                               std::shared_ptr<const RaceRiderHooks> ridersIn)
    : GameModeConfig(std::move(name)),
      settings(std::move(settingsIn)),
      tutorialMap(std::move(map)),
      riders(std::move(ridersIn)) {}

std::unique_ptr<GameMode> TutorialGameModeConfig::CreateGameMode() const {
    if (!tutorialMap) {
        return nullptr;
    }
    return std::make_unique<TutorialGameMode>(*this);
}

// Tests the same pointer as CreateGameMode, so a reason is given exactly when no mode can be made.
std::string TutorialGameModeConfig::UnavailableReason() const {
    return tutorialMap ? std::string{}
                       : LocalizedText::LocalizeString("mode_unavailable_tutorial",
                                                       "The tutorial's track is missing");
}

engine::AssetResult<TutorialModeSettings> TutorialGameModeConfig::LoadSettings(const engine::DataFolder& data,
                                                                               const std::string& path) {
    return engine::ConfigFile::Load<TutorialModeSettings>(data, path);
}

void TutorialGameModeConfig::RegisterWithRiders(const engine::DataFolder& data, RidersProvider ridersFor) {
    GameModeConfigTypes::Register(
        "Tutorial", [&data, ridersFor](engine::ConfigReader& entry) -> std::shared_ptr<GameModeConfig> {
            auto read = RaceModeEntry<TutorialModeSettings>::Read(data, entry, ridersFor);
            if (!read) {
                return nullptr;
            }
            const std::string& path = read->path;
            TutorialModeSettings& settings = read->settings;
            std::shared_ptr<const MapDataConfig> map;
            // The loop runs to the end, so if two tracks share the id, the later one is taken.
            for (const auto& candidate : read->maps.maps) {
                if (candidate->mapTranslationId == settings.tutorialMap) {
                    map = candidate;
                }
            }
            if (!map) {
                entry.Member("config").Fail(path + ": tutorialMap \"" + settings.tutorialMap +
                                            "\" is no track of " + settings.maps);
                return nullptr;
            }
            // The settings are moved out here, so the track lookup and the error text that use
            // them have to come first.
            auto config = std::make_shared<TutorialGameModeConfig>(std::string{}, std::move(settings), map,
                                                                   read->riders);
            // The config keeps a bare pointer, so the folder has to outlive the config too.
            config->data = &data;
            return config;
        });
}

}  // namespace game
