/*
 * Fills the settings that the racing modes share from a mode's settings file and records values
 * that are too small on the reader. Each shared field name stands both in the list of allowed
 * names and in the reads, so a new setting needs the same spelling in both.
 */
#include "game/race/RaceModeSettings.h"

#include "engine/assets/ConfigReader.h"

namespace game {

// The views point at string literals, so the list stays valid without any settings object; a mode
// adds the names of its own fields to it.
std::vector<std::string_view> RaceModeSettings::Fields() {
    return {"lobbySceneAsset",
            "prizesSceneAsset",
            "introSkipHoldDuration",
            "saveHighscores",
            "maxRaceTimeForValidation",
            "useOnlineGhosts",
            "maxDownloadedGhostsCount",
            "endWaitFinishLine",
            "endWaitForTheLastResults",
            "endWaitForLeaderboards",
            "leaderboardPanelDisplayTime",
            "leaderboardPanelDisplayTimeExtra",
            "friendsLeaderboard",
            "countryLeaderboard",
            "globalLeaderboard"};
}

void ReadRaceModeSettings(engine::ConfigReader& reader, RaceModeSettings& s) {
    reader.Require("lobbySceneAsset", s.lobbySceneAsset)
        .Require("prizesSceneAsset", s.prizesSceneAsset)
        .Read("introSkipHoldDuration", s.introSkipHoldDuration)
        .Read("saveHighscores", s.saveHighscores)
        .Read("maxRaceTimeForValidation", s.maxRaceTimeForValidation)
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
    // Checked after the reads, so it tests the value the mode will use: 0.01 and the default of 1
    // pass, 0 does not.
    CheckAtLeast(reader, "introSkipHoldDuration", s.introSkipHoldDuration, 0.01f);
}

// The value itself is neither changed nor clamped; a low one only leaves an error on the field's
// member. A value equal to the minimum passes.
void CheckAtLeast(engine::ConfigReader& reader, std::string_view field, float value, float minimum) {
    if (value < minimum) {
        reader.Member(field).Fail("must be at least " + std::to_string(minimum));
    }
}

}  // namespace game
