#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetResult.h"
#include "game/content/CampaignConfig.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/core/GameModeConfig.h"
#include "game/race/RaceModeSettings.h"
#include "game/race/RaceRiderHooks.h"

namespace engine {
class ConfigReader;
class DataFolder;
}  // namespace engine

namespace game {

// The cup's settings as the data file gives them ("Configs/cup_mode.json"): the racing
// modes' shared ones, where the cups and their tracks are listed, and the points a
// stage gives by place.
struct CupModeSettings : RaceModeSettings {
    std::string campaigns;  // the cups file, "Content/Cups.json"
    std::string maps;       // the tracks the cups name, "Content/Maps.json"
    int firstPlaceScoreDelta = 2;
    int secondPlaceScoreDelta = 1;
    int thirdPlaceScoreDelta = 0;
    int forthPlaceScoreDelta = -1;
};

void ReadConfig(engine::ConfigReader& reader, CupModeSettings& settings);

// Makes the cup: a tournament of four over the stages of one of `campaigns`.
class CupGameModeConfig : public GameModeConfig {
  public:
    CupGameModeConfig() = default;
    CupGameModeConfig(std::string name, CupModeSettings settings,
                      std::vector<std::shared_ptr<CampaignConfig>> campaigns,
                      std::shared_ptr<const RaceRiderHooks> riders = {});

    // None without a cup to choose.
    std::unique_ptr<GameMode> CreateGameMode() const override;

    CupModeSettings settings;
    std::vector<std::shared_ptr<CampaignConfig>> campaigns;
    std::shared_ptr<const RaceRiderHooks> riders;
    // Where track descriptions and backup ghosts are read from; none: only scenes
    // registered elsewhere load.
    const engine::DataFolder* data = nullptr;

    static engine::AssetResult<CupModeSettings> LoadSettings(const engine::DataFolder& data,
                                                             const std::string& path);

    // Lets the mode list name the kind "Cup": {"type": "Cup", "gameModeName": "cup_mode",
    // "config": "Configs/cup_mode.json"}, with the rider hooks made when an entry is
    // read (the provider records on the entry why it cannot make them). The data
    // folder must outlive the loading of the list.
    using RidersProvider = std::function<std::shared_ptr<const RaceRiderHooks>(engine::ConfigReader& entry)>;
    static void RegisterWithRiders(const engine::DataFolder& data, RidersProvider ridersFor);
};

}  // namespace game
