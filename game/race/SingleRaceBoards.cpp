#include "game/race/SingleRaceMode.h"

#include <nlohmann/json.hpp>

#include "controller/client/AirConClient.h"

#include "game/content/SelectableMapsConfig.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/ghosts/GhostController.h"
#include "game/ghosts/GhostData.h"
#include "game/race/RaceBoards.h"
#include "game/race/RaceHighscores.h"
#include "game/race/SingleRaceGameModeConfig.h"
#include "game/race/leaderboards/OnlineBoards.h"
#include "game/race/leaderboards/Scoreboards.h"

namespace game {

// The result boards of a race that ended, and the prizes the players won.

std::unique_ptr<UnshownScoreboards> SingleRaceMode::MakeUnshownBoards() {
    return RaceBoards::MakeUnshown();
}

// ---------------------------------------------------------------- boards

IScoreboards& SingleRaceMode::Scoreboards() {
    return RaceBoards::ScreenOr(Manager(), *_unshownBoards);
}

BoardContext SingleRaceMode::MakeBoardContext() {
    return RaceBoards::MakeContext(
        Manager(), Scoreboards(), _boardRandom, GetCurrentMapData(),
        [this](const RankingSetupContainer& board) { OnBoardCreated.Raise(board); });
}

void SingleRaceMode::BuildLocalBoard() {
    std::vector<LocalBoardRider> riders;
    for (const auto& ref : _standings.Finished()) {
        engine::Component* rider = ref.Get();
        if (rider == nullptr) {
            continue;
        }
        LocalBoardRider row;
        row.controller = rider;
        row.placement = GetPlayerPlacement(rider);
        row.time = GetPlayerTime(rider);
        if (const RaceGhost* ghost = FindGhost(rider)) {
            const GhostData::Metadata& header = ghost->rider->Recording()->RecordingMetadata();
            row.ghost = true;
            row.name = ghost->nickname;
            if (const ColorsConfig* colors = Manager().Services().colors) {
                colors->TryGetColor(header.PlayerId, row.color);
            }
        } else if (const AirPlayer* player = FindPlayerOf(rider)) {
            row.name = player->Nickname();
            row.color = player->Color();
            row.newRecord = _pendingPrizeTables.contains(player);
        } else {
            row.playerFound = false;
        }
        riders.push_back(std::move(row));
    }
    BoardContext context = MakeBoardContext();
    SetupLocalTimeSortedLeaderboard(riders, Params().leaderboardPanelDisplayTime,
                                    Params().leaderboardPanelDisplayTimeExtra, context);
}

void SingleRaceMode::OnBoardsAnswer(const nlohmann::json& highscores) {
    if (_mState != GameStates::END) {
        return;
    }
    BoardContext context = MakeBoardContext();
    context.offline = Manager().AirConClient().HighScoresOffline();
    OnlineBoards::OnEndAnswer(highscores, context, Params().leaderboardPanelDisplayTime,
                              Params().leaderboardPanelDisplayTimeExtra);
}

bool SingleRaceMode::HasPrizesPending(const AirPlayer& player) const {
    const auto it = _pendingPrizeTables.find(&player);
    return it != _pendingPrizeTables.end() && !it->second.empty();
}

std::vector<const IUnlockable*> SingleRaceMode::GetPrizes(const AirPlayer& player, bool exhaustPrizesToo) {
    const auto it = _pendingPrizeTables.find(&player);
    if (it == _pendingPrizeTables.end()) {
        return {};
    }
    std::vector<const IUnlockable*> prizes = it->second;
    if (exhaustPrizesToo) {
        it->second.clear();
    }
    return prizes;
}

}  // namespace game
