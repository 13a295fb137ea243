#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/ui/UiText.h"
#include "game/content/CongratulatoryPrize.h"
#include "game/content/PrizeKind.h"
#include "game/race/PrizeCutscene.h"
#include "game/race/TrackAnchors.h"
#include "game/race/leaderboards/RankingSetupContainer.h"
#include "tests/game/content/TestCatalogue.h"
#include "tests/game/race/RaceRig.h"

namespace game::testing {
namespace {

using S = GameStates;

// A cup of four players on RaceRig's cups, the stages finished in the orders asked for
// (indices into the players), each board's rows kept as "name|score" when made.
class Cup : public ::testing::Test {
  protected:
    Cup() {
        // The catalogue of prizes to win (the manager waits for its templates).
        rig.characters = testing::MakeCharacters();
        rig.boards = testing::MakeBoards();
        rig.characters.StartPreloading({});
        rig.boards.StartPreloading({});
    }

    void OpenCup(int players, int cup = 0) {
        race.OpenCupChoice(players);
        ASSERT_NE(race.Cup(), nullptr);
        race.Cup()->SetCurrentlySelectedCampaignIdx(cup);
        _boardSub = race.Cup()->OnBoardCreated.Subscribe([this](const RankingSetupContainer& board) {
            std::vector<std::string> rows;
            for (const auto& row : board.Entries()) {
                rows.push_back(row->PlayerName() + "|" + row->TimeText());
            }
            boards[board.Name()] = rows;
        });
        rig.Tap(race.ids[0], "button_confirmCup");
        race.RaceFromLobby();
        ASSERT_EQ(race.State(), S::GAME);
    }
    // Every player crosses the line in this order; the stage ends and its boards show.
    void FinishStage(const std::vector<int>& order) {
        for (int player : order) {
            race.Cross(race.ids[static_cast<size_t>(player)]);
        }
        rig.Seconds(1.25 + 1.25 + 3.0 + 1.0);  // not ready, the results, the boards
        ASSERT_EQ(race.State(), S::END);
    }
    void NextStage() {
        rig.Tap(race.ids[0], "button_restart");
        ASSERT_EQ(race.State(), S::LOAD);
        race.RaceFromLoad();
        ASSERT_EQ(race.State(), S::GAME);
    }
    std::vector<int> Scores() {
        std::vector<int> scores;
        for (int i = 0; i < 4; ++i) {
            scores.push_back(ScoreOf(i));
        }
        return scores;
    }
    int ScoreOf(int player) {
        const AirPlayer* ap = &race.rig.Player(race.ids[static_cast<size_t>(player)]);
        for (const auto& participant : race.Cup()->Participants()) {
            if (participant->Player() == ap) {
                return participant->Score();
            }
        }
        return -1;
    }
    // Four stages: the planned three end in a tie at the top (3, 3, 2, 0), the fourth
    // decides it (5, 4, 2, 0).
    void PlayDecidedCup() {
        OpenCup(4);
        const std::vector<std::vector<int>> orders = {{0, 1, 2, 3}, {0, 1, 2, 3}, {2, 1, 3, 0}, {0, 1, 2, 3}};
        for (size_t stage = 0; stage < orders.size(); ++stage) {
            if (stage > 0) {
                NextStage();
            }
            FinishStage(orders[stage]);
        }
    }

    RaceRig race;
    GameRig& rig = race.rig;
    std::map<std::string, std::vector<std::string>> boards;

  private:
    engine::Subscription _boardSub;
};

TEST_F(Cup, TheCupChoiceStartsOnARandomCupWrapsAndWaitsForTheCarousel) {
    race.OpenCupChoice(1);
    CupMode& cup = *race.Cup();
    EXPECT_EQ(race.State(), S::SETUP_CAMPAIGN);
    EXPECT_EQ(cup.AvailableCampaigns().size(), 2u);
    cup.SetCurrentlySelectedCampaignIdx(0);
    AirPlayer& master = rig.Player(race.ids[0]);
    std::vector<int> seen;
    auto sub = cup.OnCampaignSelectionChanged.Subscribe(
        [&](const CampaignConfig&, int index, int) { seen.push_back(index); });
    EXPECT_EQ(cup.RequestCampaignChange(master, -1), 1);
    EXPECT_EQ(cup.RequestCampaignChange(master, 2), 1);  // lands on itself: no event
    bool busy = true;
    cup.cupScrollBusy = [&busy] { return busy; };
    EXPECT_EQ(cup.RequestCampaignChange(master, 1), -1);
    busy = false;
    rig.Tap(race.ids[0], "button_cupChangeRight");
    EXPECT_EQ(seen, (std::vector<int>{1, 0}));
    EXPECT_EQ(cup.FormalName(), "alpha Stage 1");
    rig.Tap(race.ids[0], "button_confirmCup");
    EXPECT_EQ(race.State(), S::SETUP_CHARACTERS);
    EXPECT_FALSE(cup.ConfirmCampaignSelection(master));
    // Back from the lobby: the cup choice again, everyone unseated.
    rig.Seconds(1.0);
    rig.Tap(race.ids[0], "button_lobbyBack");
    EXPECT_EQ(race.State(), S::SETUP_CAMPAIGN);
    EXPECT_FALSE(master.IsPlaying());
}

TEST_F(Cup, OnePlayerMeetsThreeComputerParticipantsInTheFreeSeats) {
    OpenCup(1);
    const auto& participants = race.Cup()->Participants();
    ASSERT_EQ(participants.size(), 4u);
    EXPECT_EQ(participants[0]->Player(), &rig.Player(race.ids[0]));
    std::set<int> seats;
    std::set<int> characters;
    for (const auto& participant : participants) {
        seats.insert(participant->PlayerId());
        characters.insert(participant->ChrIdx());
    }
    EXPECT_EQ(seats, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(characters.size(), 4u);  // the computer participants ride characters nobody else rides
    for (size_t i = 1; i < participants.size(); ++i) {
        EXPECT_EQ(participants[i]->Player(), nullptr);
        EXPECT_EQ(participants[i]->Nickname(), rig.characters.Item(participants[i]->ChrIdx()).characterName);
    }
    // Their places have no recorded ghost here: only the player races, and wins the stage.
    FinishStage({0});
    EXPECT_EQ(participants[0]->Score(), 2);
    EXPECT_EQ(race.Cup()->CampaignStageNumber(), 1);
}

TEST_F(Cup, StagesScoreByPlaceATieAtTheTopAddsAStageAndTheBoardMarksGainsLossesAndTheWinner) {
    OpenCup(4);
    CupMode& cup = *race.Cup();
    FinishStage({0, 1, 2, 3});
    EXPECT_EQ(Scores(), (std::vector<int>{2, 1, 0, 0}));  // fourth with no points stays at 0
    EXPECT_EQ(boards["Stage 1"],
              (std::vector<std::string>{"P0|2 pts (<color=green>+2</color>)",
                                        "P1|1 pts (<color=green>+1</color>)", "P2|0 pts", "P3|0 pts"}));
    NextStage();
    FinishStage({0, 1, 2, 3});
    NextStage();
    EXPECT_EQ(cup.GetCurrentMapData()->mapName, "newbie");
    FinishStage({2, 1, 3, 0});
    EXPECT_EQ(Scores(), (std::vector<int>{3, 3, 2, 0}));
    EXPECT_FALSE(cup.CampaignHasEnded());  // three stages raced, the lead shared
    EXPECT_EQ(boards["Stage 3"][0], "P0|3 pts (<color=red>-1</color>)");
    EXPECT_EQ(boards["Stage 3"][1], "P1|3 pts (<color=green>+1</color>)");
    EXPECT_EQ(cup.FormalName(), "alpha Stage 4");
    NextStage();
    EXPECT_EQ(cup.GetCurrentMapData()->mapName, "open");  // the tracks start again
    FinishStage({0, 1, 2, 3});
    EXPECT_EQ(Scores(), (std::vector<int>{5, 4, 2, 0}));
    EXPECT_TRUE(cup.CampaignHasEnded());
    ASSERT_TRUE(boards.contains("Final Score"));
    EXPECT_EQ(boards["Final Score"][0], "P0|5 pts (<color=yellow>Winner</color>)");
    EXPECT_EQ(boards["Final Score"][3], "P3|0 pts");
}

TEST_F(Cup, TheDecidedCupGivesPrizesByRankFromItsOwnPoolAndGoesToTheCeremony) {
    PlayDecidedCup();
    CupMode& cup = *race.Cup();
    AirPlayer& winner = rig.Player(race.ids[0]);
    std::vector<std::string> keys;
    for (const IUnlockable* prize : cup.GetPrizes(winner, false)) {
        keys.push_back(prize->UnlockKey());
    }
    // The winner's character and its colour; the board ("brd_x") belongs to the excluded cup.
    EXPECT_EQ(keys, (std::vector<std::string>{"chr_bo", "bo_neon"}));
    EXPECT_TRUE(winner.PersistentStorage().HasUnlockKey("chr_bo"));
    EXPECT_EQ(winner.PersistentStorage().SelectedCharacterIdx(), 1);
    EXPECT_EQ(winner.PersistentStorage().SelectedColorIdx(), 1);
    // Nothing else this cup gives is left for the others: a congratulation each.
    for (int player = 1; player < 4; ++player) {
        const auto prizes = cup.GetPrizes(rig.Player(race.ids[static_cast<size_t>(player)]), false);
        ASSERT_EQ(prizes.size(), 1u);
        EXPECT_EQ(KindOfPrize(*prizes[0]), PrizeKind::Congratulation);
    }
    rig.Tap(race.ids[0], "button_restart");
    EXPECT_EQ(race.State(), S::PRIZES);
}

TEST_F(Cup, TheCeremonyStepsEachWinnerThroughTheirPrizesAndEndsWhenEveryStageHas) {
    PlayDecidedCup();
    rig.Tap(race.ids[0], "button_restart");
    rig.Seconds(1.0);  // the prizes scene, the stages started a little apart
    engine::Transform* anchor = TrackAnchors::Find("PrizeCutscene");
    ASSERT_NE(anchor, nullptr);
    auto* ceremony = anchor->GetGameObject().GetComponent<PrizeCutscene>();
    ASSERT_NE(ceremony, nullptr);
    ASSERT_EQ(ceremony->Podiums().size(), 4u);
    PrizePodiumPlace& first = *ceremony->PodiumOf(rig.Player(race.ids[0]));
    EXPECT_EQ(first.ShownKind(), PrizeKind::Character);
    EXPECT_EQ(first.prizesCountText->Text(), "1/2");
    EXPECT_EQ(ceremony->PodiumOf(rig.Player(race.ids[1]))->prizesCountText->Text(), "");  // one prize
    // A press during the fade is refused; once it is clear the next prize shows.
    EXPECT_TRUE(first.Next());
    EXPECT_TRUE(first.Busy());
    EXPECT_FALSE(first.Next());
    rig.Seconds(1.0);
    EXPECT_EQ(first.ShownKind(), PrizeKind::Skin);
    EXPECT_EQ(first.prizesCountText->Text(), "2/2");
    rig.Tap(race.ids[0], "button_restart");  // past the last prize: the stage ends
    rig.Seconds(1.0);
    EXPECT_FALSE(first.Running());
    EXPECT_FALSE(race.Cup()->HasPrizesPending(rig.Player(race.ids[0])));  // handed over
    // A winner who leaves ends their stage; the others step through theirs.
    rig.service.Disconnect(race.ids[3]);
    for (int player = 1; player < 3; ++player) {
        rig.Tap(race.ids[static_cast<size_t>(player)], "button_restart");
    }
    ASSERT_EQ(race.State(), S::PRIZES);
    rig.Seconds(2.0);
    // Every stage ended: the cup starts again for the master.
    EXPECT_EQ(race.State(), S::SETUP_CAMPAIGN);
}

TEST_F(Cup, OnlyTheCupsOwnPlayersJoinLate) {
    OpenCup(1);
    CupMode& cup = *race.Cup();
    AirPlayer& own = rig.Player(race.ids[0]);
    const int stranger = rig.Account("Late", 5);
    rig.Frames(2);
    EXPECT_FALSE(cup.AttemptLateJoin(rig.Player(stranger)));
    own.SetIsPlayingState(false);
    EXPECT_TRUE(cup.AttemptLateJoin(own));
    EXPECT_TRUE(own.IsPlaying());
    EXPECT_TRUE(race.Rider(race.ids[0])->movementEnabled);
}

}  // namespace
}  // namespace game::testing
