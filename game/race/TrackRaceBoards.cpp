/*
 * Turns a finished race into result boards, in two independent passes. The local board is built at
 * once from the finishing order in the standings, one row for each rider still alive; the online
 * boards follow when the highscore service answers, provided the mode is still in END. Both passes
 * take a fresh context, which ties the boards to the screen's scoreboards or, without them, to the
 * mode's own unshown set.
 */
#include <nlohmann/json.hpp>

#include "controller/client/AirConClient.h"

#include "game/content/ColorsConfig.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/ghosts/GhostController.h"
#include "game/ghosts/GhostData.h"
#include "game/race/RaceBoards.h"
#include "game/race/RaceModeSettings.h"
#include "game/race/TrackRaceMode.h"
#include "game/race/leaderboards/OnlineBoards.h"
#include "game/race/leaderboards/Scoreboards.h"
#include "game/services/LocalizationManager.h"
#include "game/services/LocalizedText.h"

namespace game {

// The result boards of a race that ended.

std::unique_ptr<UnshownScoreboards> TrackRaceMode::MakeUnshownBoards() {
    return RaceBoards::MakeUnshown();
}

IScoreboards& TrackRaceMode::Scoreboards() {
    return RaceBoards::ScreenOr(Manager(), *_unshownBoards);
}

// What the boards need of the running game: the connected players' accounts and
// colours, the flags, the track's name as the title; every board made is announced.
BoardContext TrackRaceMode::MakeBoardContext() {
    return RaceBoards::MakeContext(
        Manager(), Scoreboards(), _boardRandom, GetCurrentMapData(),
        [this](const RankingSetupContainer& board) { OnBoardCreated.Raise(board); });
}

void TrackRaceMode::BuildEndBoards() {
    std::vector<engine::Component*> finishers;
    // The standings hold weak references, so a rider destroyed since finishing drops out here; the
    // others keep their finishing order.
    for (const auto& ref : _standings.Finished()) {
        if (engine::Component* rider = ref.Get()) {
            finishers.push_back(rider);
        }
    }
    BuildLocalBoard(finishers);
}

void TrackRaceMode::BuildLocalBoard(const std::vector<engine::Component*>& board) {
    std::vector<LocalBoardRider> riders;
    for (engine::Component* rider : board) {
        LocalBoardRider row;
        row.controller = rider;
        row.placement = GetPlayerPlacement(rider);
        row.time = GetPlayerTime(rider);
        // Ghosts are looked up first, as they have no AirPlayer behind them: their name comes from
        // the race's ghost entry and their colour from the player id in the recording's header. If
        // that id has no colour, or there is no colour table, row.color is not set here.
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
            row.newRecord = MarksNewRecord(*player);
        } else {
            // Neither a ghost nor a player's rider: the row stays on the board with its placement
            // and time, so the list has no gap.
            row.playerFound = false;
        }
        riders.push_back(std::move(row));
    }
    BoardContext context = MakeBoardContext();
    SetupLocalTimeSortedLeaderboard(riders, _race.leaderboardPanelDisplayTime,
                                    _race.leaderboardPanelDisplayTimeExtra, context);
}

void TrackRaceMode::OnHighscoresAnswer(const nlohmann::json& highscores) {
    // The answer comes whenever the service is ready; once the mode has moved on to the prizes or
    // a new race, it is dropped.
    if (_mState != GameStates::END) {
        return;
    }
    BoardContext context = MakeBoardContext();
    context.offline = Manager().AirConClient().HighScoresOffline();
    OnlineBoards::OnEndAnswer(highscores, context, _race.leaderboardPanelDisplayTime,
                              _race.leaderboardPanelDisplayTimeExtra);
}

}  // namespace game
