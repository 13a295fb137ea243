#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/GameModeConfig.h"
#include "game/core/SplitScreenConfig.h"

namespace engine {
class ConfigReader;
}

namespace game {

// The values set on the game manager (data/Configs/GameManager.json and the
// layouts file it names).
struct GameManagerSettings {
    float startWaitTime = 3.0f;         // race start countdown (game seconds)
    float pauseExitHoldTime = 3.0f;     // hold the exit control this long (real seconds)
    float minimumLoadSceneTime = 3.0f;  // a normal scene load shows at least this long
    std::string homeScene = "Home";
    int screenHeightPixels = 720;  // the display the overlay height is measured against
    // Layouts for 1..4 riders; a missing one is an error when asked for.
    std::optional<SplitScreenConfig> onePlayerSplitConfig;
    std::optional<SplitScreenConfig> twoPlayerSplitConfig;
    std::optional<SplitScreenConfig> threePlayerSplitConfig;
    std::optional<SplitScreenConfig> fourPlayerSplitConfig;
    // The selectable modes, found by gameModeName (first match wins).
    std::vector<std::shared_ptr<const GameModeConfig>> gameModeConfigs;
};

// The manager's own file: the timings and the home scene.
void ReadConfig(engine::ConfigReader& reader, GameManagerSettings& settings);

// The layouts file: {"onePlayer": {...}, "twoPlayer": ..., "threePlayer": ..., "fourPlayer": ...}.
struct SplitScreenLayouts {
    std::optional<SplitScreenConfig> onePlayer, twoPlayer, threePlayer, fourPlayer;
};
void ReadConfig(engine::ConfigReader& reader, SplitScreenLayouts& layouts);

}  // namespace game
