/*
 * Checks how a finished cup turns a rank into prizes, and how a participant keeps its score and
 * look between stages. The fixture builds a small catalogue, a random generator with a fixed seed
 * and guest players; an award draws from the catalogue, unlocks the keys in the player's data and
 * changes the selection. When nothing can be won the award is a single congratulation, whose
 * storage the caller supplies. The last two tests need no fixture: they drive a participant
 * directly, first through score changes and then through the recordings of two stages.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/content/CampaignConfig.h"
#include "game/content/CongratulatoryPrize.h"
#include "game/ghosts/GhostData.h"
#include "game/race/cup/CupPrizes.h"
#include "game/race/cup/TournamentPlayer.h"
#include "game/services/PersistentData.h"
#include "tests/game/content/TestCatalogue.h"

namespace game::testing {
namespace {

using Type = CongratulatoryPrize::CongratulationType;

// The test catalogue's prizes: "chr_bo" (character Bo), "ava_gold" (a colour of the
// free Ava), "bo_neon" (a colour of Bo), "brd_x" (a board).
class CupPrizesTest : public ::testing::Test {
  protected:
    // A guest riding the character, holding the keys.
    std::unique_ptr<PersistentData> Player(int character, const std::set<std::string>& held) {
        // The services point at the fixture's own members, so the returned data must not outlive
        // the test. It also shares the generator that the awards draw from.
        PersistentData::Services services;
        services.characters = &characters;
        services.boards = &boards;
        services.random = &random;
        auto data = std::make_unique<PersistentData>("", "Guest", services);
        data->Init();
        for (const std::string& key : held) {
            data->AddUnlockKey(key);
        }
        // Set after the keys, so each case starts from a known selection: the given character,
        // with colour 0 and board 0.
        data->SetSelectedCharacterIdx(character);
        data->SetSelectedColorIdx(0);
        data->SetSelectedBoardIdx(0);
        return data;
    }

    SelectableCharactersConfig characters = MakeCharacters();
    SelectableBoardsConfig boards = MakeBoards();
    engine::Random random{3};
    // Members are initialised in the order declared, so this has to stay below the two catalogues
    // it is built from.
    CupPrizes prizes{characters, boards};
};

TEST_F(CupPrizesTest, QuotasByRankPassDownPreferTheCupsPoolAndNeverGiveExcludedKeys) {
    struct Case {
        const char* what;
        int rank;
        int character;  // ridden before the award
        std::set<std::string> held;
        CupPrizes::Pools pools;
        std::vector<std::string> won;        // keys in the order drawn
        std::optional<Type> congratulation;  // instead of prizes
    };
    // In the pools the first braces are the preferred keys, the second the excluded ones. Rank 1
    // looks for a character, a colour and a board, rank 2 for a colour and a board, rank 3 for a
    // board. A place that can't be filled passes down: with "chr_bo" excluded, rank 1 looks for
    // two colours, finds only "ava_gold", and goes on to "brd_x". "bo_neon" isn't excluded there,
    // yet it isn't won while Bo isn't held; in the first case it follows "chr_bo" in the same
    // award.
    const Case cases[] = {
        {"first: a character, a colour of it, a board",
         1,
         0,
         {},
         {{"chr_bo", "bo_neon"}, {}},
         {"chr_bo", "bo_neon", "brd_x"},
         std::nullopt},
        {"preferred colours come from the character ridden",
         2,
         1,
         {"chr_bo"},
         {{"ava_gold", "bo_neon"}, {}},
         {"bo_neon", "brd_x"},
         std::nullopt},
        {"first, the character excluded: two colours are looked for, then boards",
         1,
         0,
         {},
         {{}, {"chr_bo"}},
         {"ava_gold", "brd_x"},
         std::nullopt},
        {"first with every character: the colours and boards left",
         1,
         1,
         {"chr_bo", "bo_neon"},
         {},
         {"ava_gold", "brd_x"},
         std::nullopt},
        {"second: a colour and a board", 2, 0, {}, {{}, {"bo_neon"}}, {"ava_gold", "brd_x"}, std::nullopt},
        {"third: a board", 3, 0, {}, {}, {"brd_x"}, std::nullopt},
        {"third, the board held: prizes remain, but not for this rank",
         3,
         0,
         {"brd_x"},
         {},
         {},
         Type::lastPlace},
        {"fourth wins nothing", 4, 0, {}, {}, {}, Type::lastPlace},
        {"everything held: nothing more to win at any rank",
         1,
         0,
         {"chr_bo", "bo_neon", "ava_gold", "brd_x"},
         {},
         {},
         Type::noMoreLoot},
        {"all that is left is excluded",
         1,
         0,
         {},
         {{}, {"chr_bo", "bo_neon", "ava_gold", "brd_x"}},
         {},
         Type::noMoreLoot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto player = Player(c.character, c.held);
        // Holds the congratulations that the plain pointers in won may refer to, so it must live
        // as long as they are used.
        std::vector<std::unique_ptr<CongratulatoryPrize>> kept;
        const std::vector<const IUnlockable*> won = prizes.Award(*player, c.rank, c.pools, random, kept);
        // Stops the test here, since won[0] is read below.
        ASSERT_FALSE(won.empty());  // nobody ends a cup empty-handed
        if (c.congratulation) {
            ASSERT_EQ(won.size(), 1u);
            const auto* message = dynamic_cast<const CongratulatoryPrize*>(won[0]);
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->PrizeType(), *c.congratulation);
            EXPECT_EQ(message->UnlockKey(), "");
            // A congratulation is an entry in won but not in the expected keys, so comparing the
            // lists would set one entry against none.
            continue;
        }
        std::vector<std::string> keys;
        for (const IUnlockable* prize : won) {
            keys.push_back(prize->UnlockKey());
            EXPECT_TRUE(player->HasUnlockKey(prize->UnlockKey()));
        }
        // Compares the order as well: character first, then colours, then boards.
        EXPECT_EQ(keys, c.won);
    }
}

TEST_F(CupPrizesTest, WonItemsBecomeTheSelection) {
    auto player = Player(0, {});
    std::vector<std::unique_ptr<CongratulatoryPrize>> kept;
    prizes.Award(*player, 1, {{"chr_bo", "bo_neon"}, {}}, random, kept);
    EXPECT_EQ(player->SelectedCharacterIdx(), 1);  // Bo
    EXPECT_EQ(player->SelectedColorIdx(), 1);      // in Neon
    EXPECT_EQ(player->SelectedBoardIdx(), 1);      // on X
    // A colour of another character brings that character along.
    auto second = Player(2, {});
    // With "bo_neon" excluded, "ava_gold" is the one colour prize left, so the draw is certain.
    // The selection moves from character 2 to 0 and from colour 0 to 2.
    prizes.Award(*second, 2, {{}, {"bo_neon"}}, random, kept);
    EXPECT_EQ(second->SelectedCharacterIdx(), 0);  // Ava, in Gold
    EXPECT_EQ(second->SelectedColorIdx(), 2);
}

TEST_F(CupPrizesTest, TheCongratulationNamesThePlaceToBeat) {
    // Places past the fourth are worded as the fourth, so 7 gives "4th".
    const std::pair<int, const char*> cases[] = {{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {7, "4th"}};
    for (const auto& [rank, text] : cases) {
        const std::string message = CongratulatoryPrize::LastPlaceMessage(rank);
        EXPECT_NE(message.find(std::string("<color=red>") + text + "</color>"), std::string::npos) << message;
        // Position 0 means that the message begins with these words, not just that it contains
        // them.
        EXPECT_EQ(message.find("Pretty good!"), 0u) << message;
    }
}

TEST_F(CupPrizesTest, ThePoolsOfACupAreItsOwnPreferredKeysAndTheExcludedCupsPreferredOnes) {
    CampaignConfig alpha;
    CampaignConfig beta;
    alpha.priorityPrizePool = {"chr_bo", "bo_neon"};
    beta.priorityPrizePool = {"ava_gold"};
    // Alpha holds only the address of beta, so beta must still exist when the pools are built.
    // What gets excluded is beta's preferred list, here "ava_gold".
    alpha.excludedPrizePools = {&beta};
    const CupPrizes::Pools pools = CupPrizes::Pools::Of(alpha);
    EXPECT_EQ(pools.priority, (std::set<std::string>{"chr_bo", "bo_neon"}));
    EXPECT_EQ(pools.excluded, (std::set<std::string>{"ava_gold"}));
}

TEST(TournamentPlayerTest, AScoreNeverDropsBelowZeroAndKeepsWhatItChanged) {
    struct Case {
        int start, delta, score, change;
    };
    // The change recorded is the one that took effect: -1 on a score of 0 leaves 0 and records 0,
    // while -1 on a score of 1 records -1. In the last case a delta of 0 replaces the 2 recorded
    // for the starting score.
    for (const Case& c : {Case{0, -1, 0, 0}, Case{1, -1, 0, -1}, Case{3, 2, 5, 2}, Case{2, 0, 2, 0}}) {
        TournamentPlayer participant(TournamentPlayer::Catalogues{});
        // The starting score goes through the same method, so the change checked below must come
        // from the second call alone.
        participant.IncreaseScore(c.start);
        participant.IncreaseScore(c.delta);
        EXPECT_EQ(participant.Score(), c.score) << c.start << " " << c.delta;
        EXPECT_EQ(participant.LastScoreDelta(), c.change) << c.start << " " << c.delta;
    }
}

TEST(TournamentPlayerTest, AComputerParticipantPutsItsLookAndNameOnEveryRecordingItRaces) {
    SelectableCharactersConfig characters = MakeCharacters();
    SelectableBoardsConfig boards = MakeBoards();
    engine::Random random{11};
    // Characters 0, 1 and 2 are taken, which leaves just one to pick whatever the seed. Colour and
    // board have no such limit, so they are compared below with what the participant reports.
    TournamentPlayer participant({&characters, &boards, &random}, {0, 1, 2});
    EXPECT_EQ(participant.ChrIdx(), 3);  // the one character nobody else rides
    EXPECT_EQ(participant.Nickname(), "Dot");
    EXPECT_FALSE(participant.HasAvatar());
    // The second round shows that the look belongs to the participant: it survives ForgetGhost and
    // is put on a new recording.
    for (int stage = 0; stage < 2; ++stage) {
        auto recording = std::make_shared<GhostData>(1.0f);
        // Name and character start out different from the participant's ("Bot 3" and 0 against
        // "Dot" and 3), so the checks can only pass if SetGhost overwrites them in this shared
        // object.
        recording->RecordingMetadata().playerName = "Bot 3";
        recording->RecordingMetadata().characterId = 0;
        participant.SetGhost(recording);
        EXPECT_EQ(recording->RecordingMetadata().characterId, 3);
        EXPECT_EQ(recording->RecordingMetadata().colorId, participant.ColorIdx());
        EXPECT_EQ(recording->RecordingMetadata().boardId, participant.BoardIdx());
        EXPECT_EQ(recording->RecordingMetadata().playerName, "Dot");
        EXPECT_TRUE(participant.RacesAsGhost());
        participant.ForgetGhost();
    }
}

}  // namespace
}  // namespace game::testing
