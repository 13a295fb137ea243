#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AssetResult.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/core/GameModeConfig.h"
#include "game/race/RaceModeEntry.h"
#include "game/race/RaceModeSettings.h"
#include "game/race/RaceRiderHooks.h"

namespace engine {
class ConfigReader;
class DataFolder;
}  // namespace engine

namespace game {

// The tutorial's settings as the data file gives them ("Configs/tutorial_mode.json"):
// the lobby, the intro's skip hold and the end's waits of the racing modes, and its own
// track and next mode; the defaults are those of a new mode. Its times are not stored,
// it asks for no online boards and its results list shows a second and a second more a row.
struct TutorialModeSettings : RaceModeSettings {
    TutorialModeSettings();

    std::string maps;         // the track list the tutorial's track is taken from, "Content/Maps.json"
    std::string tutorialMap;  // that track's mapTranslationId
    std::string nextModeName = "single_race_mode";  // what the continue on the results leads to
};

void ReadConfig(engine::ConfigReader& reader, TutorialModeSettings& settings);

// Makes the tutorial: a one-lap race for everybody who joined, on a track that
// teaches, straight on to `nextModeName` after its results.
class TutorialGameModeConfig : public GameModeConfig {
  public:
    class TutorialGameMode;

    TutorialGameModeConfig() = default;
    TutorialGameModeConfig(std::string name, TutorialModeSettings settings,
                           std::shared_ptr<const MapDataConfig> tutorialMap,
                           std::shared_ptr<const RaceRiderHooks> riders = {});

    // None without a track.
    std::unique_ptr<GameMode> CreateGameMode() const override;
    std::string UnavailableReason() const override;

    TutorialModeSettings settings;
    std::shared_ptr<const MapDataConfig> tutorialMap;
    // How the mode spawns and drives riders; none: nobody gets a rider.
    std::shared_ptr<const RaceRiderHooks> riders;
    // Where track descriptions ("Tracks/<id>" scenes) are read from; none: only
    // scenes registered elsewhere load.
    const engine::DataFolder* data = nullptr;

    // Reads the settings file.
    static engine::AssetResult<TutorialModeSettings> LoadSettings(const engine::DataFolder& data,
                                                                  const std::string& path);

    // Lets the mode list name the kind "Tutorial": {"type": "Tutorial", "gameModeName":
    // "tutorial_mode", "config": "Configs/tutorial_mode.json"}; the settings' track is
    // looked up in their track list. The rider hooks are made when an entry is read
    // (the provider records on the entry why it cannot make them). The data folder must
    // outlive the loading of the list.
    static void RegisterWithRiders(const engine::DataFolder& data, RidersProvider ridersFor);
};

}  // namespace game
