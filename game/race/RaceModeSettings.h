#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ConfigReader;
}  // namespace engine

namespace game {

// What every racing mode's settings file holds (the single race's and the cup's add
// their own fields); the defaults are those of a new mode.
struct RaceModeSettings {
    std::string lobbySceneAsset;
    std::string prizesSceneAsset;
    float introSkipHoldDuration = 1.0f;
    bool saveHighscores = true;
    float maxRaceTimeForValidation = 800.0f;
    bool useOnlineGhosts = true;
    int maxDownloadedGhostsCount = 8;
    float endWaitFinishLine = 1.25f;
    float endWaitForTheLastResults = 1.25f;
    float endWaitForLeaderboards = 3.0f;
    float leaderboardPanelDisplayTime = 5.0f;
    float leaderboardPanelDisplayTimeExtra = 0.5f;
    bool friendsLeaderboard = true;
    bool countryLeaderboard = true;
    bool globalLeaderboard = true;

    // The fields above, for a mode's list of allowed fields.
    static std::vector<std::string_view> Fields();
};

// Reads the shared fields (the scenes are required); the caller lists the allowed
// fields, these and its own.
void ReadRaceModeSettings(engine::ConfigReader& reader, RaceModeSettings& settings);
// Records an error on `field` when a value the mode counts or divides with is below `minimum`.
void CheckAtLeast(engine::ConfigReader& reader, std::string_view field, float value, float minimum);

}  // namespace game
