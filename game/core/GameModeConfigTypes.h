#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetResult.h"
#include "game/core/GameModeConfig.h"

namespace engine {
class ConfigReader;
class DataFolder;
}  // namespace engine

namespace game {

// The kinds of mode configuration the mode list file may name. Each mode
// registers its kind ("SingleRace", "Cup", ...) with a maker that reads the rest
// of its entry; the list file is
//     {"gameModeConfigs": [{"type": "SingleRace", "gameModeName": "single_race_mode", ...}, ...]}
class GameModeConfigTypes {
  public:
    using Maker = std::function<std::shared_ptr<GameModeConfig>(engine::ConfigReader& entry)>;

    static void Register(const std::string& type, Maker maker);
    static bool IsRegistered(const std::string& type);

    // Every entry of the list; a bad entry (unknown type, missing name, a name used
    // twice, a field its maker refuses) fails the file with the field named.
    static engine::AssetResult<std::vector<std::shared_ptr<const GameModeConfig>>> Load(
        const engine::DataFolder& data, std::string_view path);
};

}  // namespace game
