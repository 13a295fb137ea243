/*
 * Turns a rider's or ghost's result into the texts and colours of one board row. The setup forms
 * funnel into the one taking a finished score text, which writes the name, rank and time text; the
 * others add the numeric time, the flag or the controller around it.
 */
#include "game/race/leaderboards/EndLeaderboardEntry.h"

#include "game/race/leaderboards/RowTimeFormat.h"

namespace game {

// This form leaves the numeric time alone, so Time() keeps its earlier value, 0 on a new row.
void EndLeaderboardEntry::Setup(const std::string& playerName, int rank, const std::string& scoreText,
                                const engine::Color& color, bool ghost) {
    _nameText = ghost ? "<i>" + playerName : playerName;
    _playerName = playerName;
    _ghost = ghost;
    _nameColor = color;
    UpdateRank(rank);
    _timeText = scoreText;
}

void EndLeaderboardEntry::Setup(const std::string& playerName, int rank, float time,
                                const engine::Color& color, bool ghost) {
    _time = time;
    Setup(playerName, rank, FormatRowTime(time), color, ghost);
}

void EndLeaderboardEntry::Setup(const LeaderboardSetupData& data) {
    Setup(data.name, data.rank, data.time, data.color, data.ghost);
    UpdateFlag(data.flag, engine::Color::White());
}

void EndLeaderboardEntry::SetupPlayer(const std::string& nickname, const engine::Color& seatColor,
                                      float raceTime, engine::Component* rider, int rank) {
    Setup(nickname, rank, raceTime, seatColor, false);
    _usedController = rider;
}

void EndLeaderboardEntry::SetupGhost(const std::string& recordedName, const engine::Color& seatColor,
                                     float duration, engine::Component* ghost, int rank) {
    Setup(recordedName, rank, duration, seatColor, true);
    _usedController = ghost;
}

void EndLeaderboardEntry::UpdateRank(int rank) {
    _rank = rank;
    _rankText = "#" + std::to_string(rank);
}

void EndLeaderboardEntry::UpdateFlag(const std::string& flag, const engine::Color& color) {
    // Without a flag holder nothing is stored, so SetHasFlagBearer(true) has to come before the
    // setup that brings the flag.
    if (!_hasFlagBearer) {
        return;
    }
    _flagShown = !flag.empty();
    _flag = flag;
    _flagColor = color;
}

}  // namespace game
