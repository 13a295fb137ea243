/*
 * Closes a stage: turns the finishing order into points, ranks the participants, awards prizes
 * once the cup is decided, and passes the outcome to listeners and the end board. The sorted
 * participant list is the shared ranking, and prizes, results and board rows all read the rank
 * from its index. ScoreRace therefore sorts before anything else uses the list, and awards before
 * raising its event, because StageResults reads the prize tables that AwardPrizes fills.
 */
#include <algorithm>

#include "engine/core/Log.h"
#include "game/content/CampaignConfig.h"
#include "game/content/ColorsConfig.h"
#include "game/content/CongratulatoryPrize.h"
#include "game/content/PrizeKind.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/race/cup/CupGameModeConfig.h"
#include "game/race/cup/CupMode.h"
#include "game/race/leaderboards/OnlineBoards.h"
#include "game/services/LocalizedText.h"
#include "game/services/TextFormat.h"

namespace game {

// The end of a stage: points by place, the standing, the prizes when the cup is
// decided, and the tournament board.

void CupMode::ScoreRace() {
    // Raised first so that CampaignHasEnded counts this stage as finished. From here until the
    // next load the counter is the number of the stage just raced, counted from 1.
    ++_roundsCounter;
    // Who did not race this stage changed nothing in it.
    for (const auto& participant : _trounamentParticipants) {
        // Without this, the last score change of a participant who scores nothing would still be
        // the one from an earlier stage, and the board would show it again.
        participant->IncreaseScore(0);
    }
    const auto& finished = _standings.Finished();
    // The place is the position among all finishers, including riders with no participant. If the
    // second finisher belongs to nobody, the third still gets the points for third place. Riders
    // who did not finish are not in this list and get nothing.
    for (size_t i = 0; i < finished.size(); ++i) {
        const auto owner = _tournamentPlayer.find(finished[i].Get());
        if (owner != _tournamentPlayer.end()) {
            owner->second->IncreaseScore(GetScoreDelta(Params(), static_cast<int>(i) + 1));
        }
    }
    // The stable sort keeps participants with equal scores in their previous order, so on a tie
    // whoever was ahead before stays ahead.
    std::stable_sort(_trounamentParticipants.begin(), _trounamentParticipants.end(),
                     [](const auto& a, const auto& b) { return a->Score() > b->Score(); });
    if (CampaignHasEnded()) {
        AwardPrizes();
    }
    OnStageScored.Raise(StageResults());
}

void CupMode::AwardPrizes() {
    GameManager& manager = Manager();
    // Without both catalogues no prizes are drawn, but the stage is still scored and reported.
    if (!manager.Services().characters || !manager.Services().boards) {
        return;
    }
    if (!_prizePools) {
        _prizePools = CupPrizes::Pools::Of(GetCurrentCampaign());
    }
    const CupPrizes prizes(manager.Characters(), manager.Boards());
    for (size_t i = 0; i < _trounamentParticipants.size(); ++i) {
        AirPlayer* player = _trounamentParticipants[i]->Player();
        // Computer participants win nothing but keep their rank: a player behind one of them has
        // index 1 and draws for rank 2.
        if (player == nullptr) {
            continue;
        }
        const int rank = static_cast<int>(i) + 1;
        std::vector<const IUnlockable*>& won = _pendingPrizeTables[player];
        // The assignment replaces any earlier table for this player, so prizes do not pile up from
        // one award to the next.
        won = prizes.Award(player->PersistentStorage(), rank, *_prizePools, Random(), _congratulations);
        for (const IUnlockable* prize : won) {
            engine::Log::Info("Cup prize for " + player->Nickname() + " (" + std::to_string(rank) + "): " +
                              std::string(PrizeKindName(KindOfPrize(*prize))) + " " + prize->UnlockKey());
        }
    }
}

TournamentStage CupMode::StageResults() const {
    TournamentStage stage;
    stage.cup = GetCurrentCampaign().LocalizedName();
    stage.stage = _roundsCounter;
    // Still the track just raced, although the counter has moved on, because the cached track is
    // replaced only at the next load.
    const MapDataConfig* track = GetCurrentMapData();
    stage.track = track ? track->mapName : std::string{};
    for (const auto& participant : _trounamentParticipants) {
        const AirPlayer* player = participant->Player();
        stage.participants.push_back({participant->Nickname(), player ? player->Uuid() : std::string{},
                                      player == nullptr, participant->PlayerId(), participant->Score(),
                                      participant->LastScoreDelta()});
    }
    stage.ended = CampaignHasEnded();
    // While the cup goes on, the winner and the prizes stay empty in the result.
    if (!stage.ended) {
        return stage;
    }
    if (const TournamentPlayer* winner = GetDecisiveWinner()) {
        stage.winner = winner->Nickname();
    }
    for (size_t i = 0; i < _trounamentParticipants.size(); ++i) {
        const AirPlayer* player = _trounamentParticipants[i]->Player();
        // Using the end iterator for computer participants lets one check skip both them and
        // players without a prize table, as when the catalogues were absent.
        const auto won = player ? _pendingPrizeTables.find(player) : _pendingPrizeTables.end();
        if (won == _pendingPrizeTables.end()) {
            continue;
        }
        TournamentStage::PlayerPrizes entry{player->Nickname(), player->Uuid(), static_cast<int>(i) + 1, {}};
        for (const IUnlockable* prize : won->second) {
            entry.prizes.push_back({std::string(PrizeKindName(KindOfPrize(*prize))), prize->UnlockKey(),
                                    prize->UnlockMessage()});
        }
        stage.prizes.push_back(std::move(entry));
    }
    return stage;
}

void CupMode::BuildEndBoards() {
    SetupGeneralTournamentLeaderboard();
    TrackRaceMode::BuildEndBoards();  // the local board of the finishers
}

void CupMode::SetupGeneralTournamentLeaderboard() {
    // Chooses between the final board and a stage board. The counter needs no + 1 for the title
    // here, as it was raised when the race was scored: after the first race it reads "Stage 1".
    const bool ended = CampaignHasEnded();
    const std::string name =
        ended
            ? LocalizedText::LocalizeString("endgame_finalscore", "Final Score")
            : FormatText(LocalizedText::LocalizeString("endgame_format_stage", "Stage {0}", "%stagenumber%"),
                         {std::to_string(_roundsCounter)});
    const std::string points = LocalizedText::LocalizeString("endgame_format_points", "{0} pts", "%points%");
    const std::string winner = LocalizedText::LocalizeString("endgame_winner", "Winner");
    const ColorsConfig* colors = Manager().Services().colors;
    const int entries = static_cast<int>(_trounamentParticipants.size());
    BoardContext context = MakeBoardContext();
    context.panelTitle = LocalizedText::LocalizeString("endgame_tournament", "Tournament");
    // The display time is a base plus an extra for each row, so four participants add the extra
    // four times.
    context.CreateScoreboard(
        name, entries,
        RaceParams().leaderboardPanelDisplayTime +
            RaceParams().leaderboardPanelDisplayTimeExtra * static_cast<float>(entries),
        [&](int index, EndLeaderboardEntry& row) {
            const TournamentPlayer& participant = *_trounamentParticipants[static_cast<size_t>(index)];
            std::string score = FormatText(points, {std::to_string(participant.Score())});
            const int delta = participant.LastScoreDelta();
            // The change is shown only while the cup goes on. A score of 12 with 3 just gained
            // reads "12 pts (+3)" in the default text, and a change of 0 adds nothing.
            if (!ended && delta > 0) {
                score += FormatText(" (<color=green>+{0}</color>)", {std::to_string(delta)});
            } else if (!ended && delta < 0) {
                // The number brings its own minus sign, so this format has none, unlike the one
                // for gains.
                score += FormatText(" (<color=red>{0}</color>)", {std::to_string(delta)});
            } else if (ended && index == 0) {
                // Row 0 is the sole leader, since a cup does not end while the lead is shared.
                score += FormatText(" (<color=yellow>{0}</color>)", {winner});
            }
            // White is the colour of every row when the game has no colours config.
            engine::Color color = engine::Color::White();
            if (colors != nullptr) {
                colors->TryGetColor(participant.PlayerId(), color);
            }
            row.Setup(participant.Nickname(), index + 1, score, color, participant.RacesAsGhost());
            return true;
        },
        false);
}

}  // namespace game
