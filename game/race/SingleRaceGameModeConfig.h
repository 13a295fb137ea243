#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AssetResult.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/core/GameModeConfig.h"
#include "game/race/RaceModeSettings.h"
#include "game/race/RaceRiderHooks.h"

namespace engine {
class ConfigReader;
class DataFolder;
}  // namespace engine

namespace game {

// The single race's settings as the data file gives them
// ("Configs/single_race_mode.json"): the racing modes' shared ones and its own; the
// defaults are those of a new mode.
struct SingleRaceModeSettings : RaceModeSettings {
    int lapCount = 3;
    std::string maps;  // the track list file, "Content/Maps.json"
    int newbieMapIdx = 2;
    int firstStartMapIdx = 2;
    bool useGhosts = true;
};

void ReadConfig(engine::ConfigReader& reader, SingleRaceModeSettings& settings);

// Makes the single race: one track out of `maps`, the lobby, the race of
// lapCount laps (one on the beginners' track), the results.
class SingleRaceGameModeConfig : public GameModeConfig {
  public:
    SingleRaceGameModeConfig() = default;
    SingleRaceGameModeConfig(std::string name, SingleRaceModeSettings settings, SelectableMapsConfig maps,
                             std::shared_ptr<const RaceRiderHooks> riders = {});

    std::unique_ptr<GameMode> CreateGameMode() const override;
    // Without tracks there is nothing to race on.
    std::string UnavailableReason() const override;

    SingleRaceModeSettings settings;
    SelectableMapsConfig maps;
    // How the mode spawns and drives riders; none: nobody gets a rider.
    std::shared_ptr<const RaceRiderHooks> riders;
    // Where track descriptions ("Tracks/<id>" scenes) are read from; none: only
    // scenes registered elsewhere load.
    const engine::DataFolder* data = nullptr;

    // Reads the settings file and its track list.
    static engine::AssetResult<SingleRaceModeSettings> LoadSettings(const engine::DataFolder& data,
                                                                    const std::string& path);

    // Lets the mode list name the kind "SingleRace": {"type": "SingleRace",
    // "gameModeName": "single_race_mode", "config": "Configs/single_race_mode.json"}.
    // The data folder must outlive the loading of the list.
    static void Register(const engine::DataFolder& data, std::shared_ptr<const RaceRiderHooks> riders = {});
    // The same with the rider hooks made when an entry is read (RaceModeEntry.h).
    using RidersProvider = std::function<std::shared_ptr<const RaceRiderHooks>(engine::ConfigReader& entry)>;
    static void RegisterWithRiders(const engine::DataFolder& data, RidersProvider ridersFor);
};

}  // namespace game
