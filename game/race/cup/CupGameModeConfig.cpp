/*
 * Turns a "Cup" entry of the mode list into a config that can create the cup mode. The registered
 * reader loads the settings through RaceModeEntry, then the cups those settings name, and puts
 * both into the config together with the rider hooks. A failure on the way yields no config.
 */
#include "game/race/cup/CupGameModeConfig.h"

#include "engine/assets/ConfigFile.h"
#include "engine/assets/ConfigReader.h"
#include "engine/assets/DataFolder.h"
#include "game/core/GameModeConfigTypes.h"
#include "game/race/RaceModeEntry.h"
#include "game/race/cup/CupMode.h"

namespace game {

void ReadConfig(engine::ConfigReader& reader, CupModeSettings& s) {
    if (!reader.ExpectObject()) {
        return;
    }
    // The allowed names are the shared racing fields plus the cup's own, so a new setting must be
    // added to this list as well as to the reads below. The data file has to spell
    // "forthPlaceScoreDelta" exactly as here.
    std::vector<std::string_view> fields = RaceModeSettings::Fields();
    fields.insert(fields.end(), {"campaigns", "maps", "firstPlaceScoreDelta", "secondPlaceScoreDelta",
                                 "thirdPlaceScoreDelta", "forthPlaceScoreDelta"});
    reader.AllowOnly(fields);
    ReadRaceModeSettings(reader, s);
    // Only the two file paths are required; the points have defaults in CupModeSettings: 2, 1, 0
    // and -1.
    reader.Require("campaigns", s.campaigns)
        .Require("maps", s.maps)
        .Read("firstPlaceScoreDelta", s.firstPlaceScoreDelta)
        .Read("secondPlaceScoreDelta", s.secondPlaceScoreDelta)
        .Read("thirdPlaceScoreDelta", s.thirdPlaceScoreDelta)
        .Read("forthPlaceScoreDelta", s.forthPlaceScoreDelta);
}

CupGameModeConfig::CupGameModeConfig(std::string name, CupModeSettings settingsIn,
                                     std::vector<std::shared_ptr<CampaignConfig>> campaignsIn,
                                     std::shared_ptr<const RaceRiderHooks> ridersIn)
    : GameModeConfig(std::move(name)),
      settings(std::move(settingsIn)),
      campaigns(std::move(campaignsIn)),
      riders(std::move(ridersIn)) {}

std::unique_ptr<GameMode> CupGameModeConfig::CreateGameMode() const {
    // A default-constructed config has no campaigns, so it makes no mode until they are filled in.
    if (campaigns.empty()) {
        return nullptr;
    }
    return std::make_unique<CupMode>(*this);
}

engine::AssetResult<CupModeSettings> CupGameModeConfig::LoadSettings(const engine::DataFolder& data,
                                                                     const std::string& path) {
    return engine::ConfigFile::Load<CupModeSettings>(data, path);
}

void CupGameModeConfig::RegisterWithRiders(const engine::DataFolder& data, RidersProvider ridersFor) {
    // The data folder is captured by reference and the provider by copy, so the provider may go
    // away after registering but the folder may not.
    GameModeConfigTypes::Register(
        "Cup", [&data, ridersFor](engine::ConfigReader& entry) -> std::shared_ptr<GameModeConfig> {
            auto read = RaceModeEntry<CupModeSettings>::Read(data, entry, ridersFor);
            if (!read) {
                return nullptr;
            }
            auto cups = CampaignConfig::LoadAll(data, read->settings.campaigns, read->maps);
            if (!cups) {
                // Errors are recorded on the entry's "config" member, because that is the file
                // that names the cups.
                entry.Member("config").Fail(cups.Error());
                return nullptr;
            }
            // A cups file that reads well but lists nothing is refused here, while the entry can
            // still report it; later, CreateGameMode would only return null.
            if (cups->empty()) {
                entry.Member("config").Fail(read->path + ": " + read->settings.campaigns + " lists no cup");
                return nullptr;
            }
            // The settings are moved out only now, after the cup loading and the message above
            // have used their campaigns path.
            auto config = std::make_shared<CupGameModeConfig>(std::string{}, std::move(read->settings),
                                                              std::move(*cups), read->riders);
            // The constructor does not take the folder. The config keeps a bare pointer to it, so
            // the folder must live as long as the config uses it.
            config->data = &data;
            return config;
        });
}

}  // namespace game
