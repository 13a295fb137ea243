#include "game/race/SingleRaceGameModeConfig.h"

#include "engine/assets/ConfigFile.h"
#include "engine/assets/ConfigReader.h"
#include "engine/assets/DataFolder.h"
#include "game/core/GameModeConfigTypes.h"
#include "game/race/RacingModeEntry.h"
#include "game/race/SingleRaceMode.h"
#include "game/services/LocalizedText.h"

namespace game {

void ReadConfig(engine::ConfigReader& reader, SingleRaceModeSettings& s) {
    if (!reader.ExpectObject()) {
        return;
    }
    reader.AllowOnly({"lobbySceneAsset",
                      "prizesSceneAsset",
                      "lapCount",
                      "maps",
                      "introSkipHoldDuration",
                      "newbieMapIdx",
                      "firstStartMapIdx",
                      "saveHighscores",
                      "maxRaceTimeForValidation",
                      "useGhosts",
                      "useOnlineGhosts",
                      "maxDownloadedGhostsCount",
                      "endWaitFinishLine",
                      "endWaitForTheLastResults",
                      "endWaitForLeaderboards",
                      "leaderboardPanelDisplayTime",
                      "leaderboardPanelDisplayTimeExtra",
                      "friendsLeaderboard",
                      "countryLeaderboard",
                      "globalLeaderboard"});
    reader.Require("lobbySceneAsset", s.lobbySceneAsset)
        .Require("prizesSceneAsset", s.prizesSceneAsset)
        .Require("maps", s.maps)
        .Read("lapCount", s.lapCount)
        .Read("introSkipHoldDuration", s.introSkipHoldDuration)
        .Read("newbieMapIdx", s.newbieMapIdx)
        .Read("firstStartMapIdx", s.firstStartMapIdx)
        .Read("saveHighscores", s.saveHighscores)
        .Read("maxRaceTimeForValidation", s.maxRaceTimeForValidation)
        .Read("useGhosts", s.useGhosts)
        .Read("useOnlineGhosts", s.useOnlineGhosts)
        .Read("maxDownloadedGhostsCount", s.maxDownloadedGhostsCount)
        .Read("endWaitFinishLine", s.endWaitFinishLine)
        .Read("endWaitForTheLastResults", s.endWaitForTheLastResults)
        .Read("endWaitForLeaderboards", s.endWaitForLeaderboards)
        .Read("leaderboardPanelDisplayTime", s.leaderboardPanelDisplayTime)
        .Read("leaderboardPanelDisplayTimeExtra", s.leaderboardPanelDisplayTimeExtra)
        .Read("friendsLeaderboard", s.friendsLeaderboard)
        .Read("countryLeaderboard", s.countryLeaderboard)
        .Read("globalLeaderboard", s.globalLeaderboard);
    CheckSettingAtLeast(reader, "lapCount", static_cast<float>(s.lapCount), 1.0f);
    CheckSettingAtLeast(reader, "introSkipHoldDuration", s.introSkipHoldDuration, 0.01f);
    CheckSettingAtLeast(reader, "newbieMapIdx", static_cast<float>(s.newbieMapIdx), 0.0f);
    CheckSettingAtLeast(reader, "firstStartMapIdx", static_cast<float>(s.firstStartMapIdx), 0.0f);
}

SingleRaceGameModeConfig::SingleRaceGameModeConfig(std::string name, SingleRaceModeSettings settingsIn,
                                                   SelectableMapsConfig mapsIn,
                                                   std::shared_ptr<const RaceRiderHooks> ridersIn)
    : GameModeConfig(std::move(name)),
      settings(std::move(settingsIn)),
      maps(std::move(mapsIn)),
      riders(std::move(ridersIn)) {}

std::unique_ptr<GameMode> SingleRaceGameModeConfig::CreateGameMode() const {
    if (maps.maps.empty()) {
        return nullptr;
    }
    return std::make_unique<SingleRaceMode>(*this);
}

std::string SingleRaceGameModeConfig::UnavailableReason() const {
    return maps.maps.empty()
               ? LocalizedText::LocalizeString("mode_unavailable_tracks", "No tracks to race on")
               : std::string{};
}

engine::AssetResult<SingleRaceModeSettings> SingleRaceGameModeConfig::LoadSettings(
    const engine::DataFolder& data, const std::string& path) {
    return engine::ConfigFile::Load<SingleRaceModeSettings>(data, path);
}

void SingleRaceGameModeConfig::Register(const engine::DataFolder& data,
                                        std::shared_ptr<const RaceRiderHooks> riders) {
    RegisterWithRiders(data, [riders](engine::ConfigReader&) { return riders; });
}

void SingleRaceGameModeConfig::RegisterWithRiders(const engine::DataFolder& data,
                                                  RaceRidersProvider ridersFor) {
    GameModeConfigTypes::Register(
        "SingleRace", [&data, ridersFor](engine::ConfigReader& entry) -> std::shared_ptr<GameModeConfig> {
            auto read = RacingModeEntry<SingleRaceModeSettings>::Read(entry, data, ridersFor);
            if (!read) {
                return nullptr;
            }
            const std::string& path = read->path;
            SingleRaceModeSettings& settings = read->settings;
            auto maps = SelectableMapsConfig::Load(data, settings.maps);
            if (!maps) {
                entry.Member("config").Fail(maps.Error());
                return nullptr;
            }
            const int count = static_cast<int>(maps->maps.size());
            if (count == 0 || settings.newbieMapIdx >= count || settings.firstStartMapIdx >= count) {
                entry.Member("config").Fail(path + ": the track indices must name tracks of " +
                                            settings.maps);
                return nullptr;
            }
            auto config = std::make_shared<SingleRaceGameModeConfig>(std::string{}, std::move(settings),
                                                                     std::move(*maps), read->riders);
            config->data = &data;
            return config;
        });
}

}  // namespace game
