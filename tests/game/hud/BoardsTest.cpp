/*
 * Drives the leaderboard screen on a HUD test rig. Tables are created first,
 * ShowAvailableScoreboards puts them on show, and frames are run before the drawn rows, the tab
 * line and the fade are read. The tables come either straight from the fixture or from the race's
 * local and online board builders, which reach the screen through a BoardContext. Time is counted
 * in frames, 60 to the second, so a table shown for 1 s lasts about 60 of them.
 */
#include <gtest/gtest.h>

#include "HudTestRig.h"
#include "engine/core/GameObject.h"
#include "game/race/leaderboards/OnlineBoards.h"
#include "game/ui/boards/BoardTabLine.h"
#include "game/ui/boards/HudAddon_Leaderboard.h"
#include "tests/game/leaderboards/LeaderboardFakes.h"

namespace game {
namespace {

// The members are initialised in the order declared, after the rig they derive from: boards is
// loaded from the rig's data, then the screen is created from its layout and given a pointer to
// it. With screen declared first, both would come from a member not yet constructed.
struct BoardsFixture : testing::HudRig {
    BoardAssets boards = BoardAssets::Load(data, registry).Value();
    HudAddon_Leaderboard& screen =
        *boards.layout.Instantiate(scene).AddComponent<HudAddon_Leaderboard>(&boards, 3);

    // A table of `rows` riders "R0".."Rn" with times counting down, so sorting reverses them.
    RankingSetupContainer* Table(const std::string& name, int rows, float displayTime = 2.0f) {
        RankingSetupContainer* table = nullptr;
        // Row i gets rank i + 1 and 100 - i seconds, so three rows are R0 at 100, R1 at 99 and R2
        // at 98. The new table comes back through the last argument.
        const bool made = screen.CreateScoreboard(
            name, rows, displayTime,
            [](int i, EndLeaderboardEntry& row) {
                row.Setup("R" + std::to_string(i), i + 1, 100.0f - static_cast<float>(i),
                          engine::Color::White(), false);
                return true;
            },
            &table);
        EXPECT_TRUE(made);
        return table;
    }
    std::string RowName(engine::GameObject* row) {
        return row->Find("Name")->GetComponent<engine::UiText>()->Text();
    }
};

TEST(BoardsTest, NineRowsTakeTheTwoColumnPanelSixThenThree) {
    BoardsFixture f;
    EXPECT_EQ(f.screen.MaxEntriesCount(), 18);
    f.Table("Race", 9);
    f.screen.ShowAvailableScoreboards();
    f.Frames(1);
    // R8 has 100 - 8 = 92 s, which is drawn as 1:32.00, and rank 9. The sizes are checked with
    // ASSERT because the lines after them index into the columns.
    const auto columns = f.screen.DrawnRows();
    ASSERT_EQ(columns.size(), 2u);
    ASSERT_EQ(columns[0].size(), 6u);
    ASSERT_EQ(columns[1].size(), 3u);
    EXPECT_EQ(f.RowName(columns[0][0]), "R0");
    EXPECT_EQ(f.RowName(columns[0][5]), "R5");
    EXPECT_EQ(f.RowName(columns[1][2]), "R8");
    EXPECT_EQ(columns[1][2]->Find("Time")->GetComponent<engine::UiText>()->Text(), "1:32.00");
    EXPECT_EQ(columns[1][2]->Find("Rank")->GetComponent<engine::UiText>()->Text(), "#9");
    EXPECT_FALSE(f.screen.countdownObject->ActiveSelf()) << "one table: no countdown";
}

TEST(BoardsTest, SortedRowsAreDrawnInTheirNewRankOrderWithEscapedNames) {
    BoardsFixture f;
    RankingSetupContainer* table = f.Table("Race", 3);
    // Row 1 is overwritten with 50 s, so the times are 100, 50 and 98 and the sorted order is this
    // row, R2, R0. Its last argument, true, puts a real italic tag in front of the drawn name,
    // while the tags inside the name itself are escaped.
    table->Entries()[1]->Setup("<i><b>Gh", 2, 50.0f, engine::Color::Blue(), true);
    table->SortEntries(
        [](const EndLeaderboardEntry& a, const EndLeaderboardEntry& b) { return a.Time() < b.Time(); });
    f.screen.ShowAvailableScoreboards();
    f.Frames(1);
    const auto columns = f.screen.DrawnRows();
    ASSERT_EQ(columns.size(), 1u);
    ASSERT_EQ(columns[0].size(), 3u);
    EXPECT_EQ(f.RowName(columns[0][0]), "<i>" + engine::EscapeRichText("<i><b>Gh"));
    EXPECT_EQ(f.RowName(columns[0][1]), "R2");
    EXPECT_EQ(f.RowName(columns[0][2]), "R0");
}

TEST(BoardsTest, SeveralTablesCycleWithTheCurrentOneYellowInTheTabLine) {
    BoardsFixture f;
    f.Table("Race", 2, 1.0f);
    f.Table("Best", 0);  // empty: left out
    f.Table("World", 1, 1.0f);
    f.Table("Friends", 4, 1.0f);
    f.screen.ShowAvailableScoreboards();
    f.Frames(1);
    EXPECT_EQ(f.screen.currentRankingText->Text(), "<color=yellow>Race</color>   World   Friends   ");
    EXPECT_TRUE(f.screen.countdownObject->ActiveSelf());
    // 1 + 90 frames are about 1.5 s. Looking in the middle of a table's second keeps the checks
    // clear of the switch, where one frame more or less would matter. Each further 60 frames move
    // on by one table. The empty table takes no index, so World is 1, Friends is 2 and then 0
    // comes round again.
    f.Frames(90);  // half way through the second table's second
    EXPECT_EQ(f.screen.ActiveRankingIdx(), 1);
    EXPECT_EQ(f.screen.currentRankingText->Text(), "Race   <color=yellow>World</color>   Friends   ");
    EXPECT_EQ(f.screen.DrawnRows().at(0).size(), 1u);
    f.Frames(60);
    EXPECT_EQ(f.screen.ActiveRankingIdx(), 2);
    EXPECT_EQ(f.screen.DrawnRows().at(0).size(), 4u);
    f.Frames(60);
    EXPECT_EQ(f.screen.ActiveRankingIdx(), 0) << "cycles back to the first";
}

TEST(BoardsTest, FadeInShowsTheFooterAfterwardsAndClearingDropsEverything) {
    BoardsFixture f;
    f.Table("Race", 2);
    f.screen.ShowAvailableScoreboards();
    // One second in, the alpha lies between 0.6 and 0.8, so the fade is under way but not over;
    // after the second 60 frames it is complete.
    f.Frames(60);
    EXPECT_GT(f.screen.cvsGroup->Alpha(), 0.6f);
    EXPECT_LT(f.screen.cvsGroup->Alpha(), 0.8f);
    f.Frames(60);
    EXPECT_FLOAT_EQ(f.screen.cvsGroup->Alpha(), 1.0f);
    EXPECT_TRUE(f.screen.footer->ActiveSelf());
    f.screen.Clear();
    // Running a frame after Clear makes the checks cover the screen's update with no tables left,
    // which must not bring the tab or the alpha back.
    f.Frames(1);
    EXPECT_TRUE(f.screen.Tables()->Rankings().empty());
    EXPECT_FALSE(f.screen.parentTab->ActiveSelf());
    EXPECT_FLOAT_EQ(f.screen.cvsGroup->Alpha(), 0.0f);
}

// What a single race makes at the end: the local board, then the online ones from
// one answer; the screen shows them in that order, each tinted its own way, the
// online rows with their flags.
TEST(BoardsTest, TheRaceBoardsCycleInTheOrderMadeWithTintsAndFlags) {
    BoardsFixture f;
    engine::Random random(1);
    std::vector<std::string> announced;
    // The context is filled by position; its last two entries are the callbacks for the flag image
    // path and for each board made. The second one holds a reference to announced, which therefore
    // has to outlive the context.
    BoardContext context{
        f.screen,
        random,
        "Pinewood Run",
        {},
        {{"p1", engine::Color::Green()}},
        [](const std::string& code) { return "Flags/" + code + ".png"; },
        [&announced](const RankingSetupContainer& board) { announced.push_back(board.Name()); }};
    const std::vector<LocalBoardRider> riders{
        {nullptr, false, true, "Ann", engine::Color::Green(), 83.0f, 1, false},
        {nullptr, true, true, "Ghosty", engine::Color::Blue(), 85.0f, 2, false}};
    ASSERT_TRUE(SetupLocalTimeSortedLeaderboard(riders, 1.0f, 0.0f, context));
    using testing::MakeEntry;
    // The ranks an entry carries decide which boards it is on: s has world, country and friends
    // ranks and is on three, w has only a world rank. That makes one row on Friends, one on
    // Finland and two on the last board, the counts checked below.
    OnlineBoards::OnEndAnswer(
        nlohmann::json::array({MakeEntry("s", 70.0, nullptr, {{"world", 5}, {"country", 2}, {"friends", 1}}),
                               MakeEntry("w", 60.0, nullptr, {{"world", 1}})}),
        context, 1.0f, 0.0f);
    // Untranslated, the world board takes the code's fallback "Local" (the shipped text says "World").
    const std::vector<std::string> order{"Local", "Friends", "Finland", "Local"};
    EXPECT_EQ(announced, order);

    f.screen.ShowAvailableScoreboards();
    f.Frames(1);
    EXPECT_EQ(f.screen.currentRankingText->Text(),
              "<color=yellow>Local</color>   Friends   Finland   Local   ");
    EXPECT_EQ(f.screen.title->Text(), "Pinewood Run");
    std::vector<engine::Color> tints;
    for (size_t board = 0; board < order.size(); ++board) {
        // Two boards are called Local, so the loop waits for the index and not for a name. A board
        // is shown for about 60 frames; the cap of 200 makes the test fail instead of hang if the
        // cycling stops.
        for (int frame = 0; frame < 200 && f.screen.ActiveRankingIdx() != static_cast<int>(board); ++frame) {
            f.Frames(1);
        }
        ASSERT_EQ(f.screen.ActiveRankingIdx(), static_cast<int>(board));
        const auto columns = f.screen.DrawnRows();
        ASSERT_EQ(columns.size(), 1u) << order[board];
        ASSERT_EQ(columns[0].size(), board == 3 ? 2u : board == 0 ? 2u : 1u) << order[board];
        const engine::Color tint = f.screen.Tables()->Rankings()[board]->Color();
        for (engine::GameObject* row : columns[0]) {
            EXPECT_EQ(row->Find("Background")->GetComponent<engine::UiImage>()->GetColor(), tint)
                << order[board];
            engine::GameObject* flag = row->Find("Flag");
            // A row without a Flag object counts as showing no flag, so the local board may lack
            // the object or keep it inactive.
            EXPECT_EQ(flag != nullptr && flag->ActiveSelf(), board > 0)
                << order[board] << ": flags on the online boards only";
        }
        EXPECT_TRUE(std::find(tints.begin(), tints.end(), tint) == tints.end()) << order[board];
        tints.push_back(tint);
    }
    EXPECT_EQ(f.screen.currentRankingText->Text(),
              "Local   Friends   Finland   <color=yellow>Local</color>   ");
}

// Boards built from this console's runs because the online service could not be
// reached say so under them; the race's own board and answers from the service do not.
TEST(BoardsTest, OnlineBoardsFromThisConsoleAloneCarryTheOfflineNote) {
    BoardsFixture f;
    engine::Random random(1);
    BoardContext context{f.screen, random, "Pinewood Run", {}, {}, {}, {}};
    f.Table("Local", 2, 1.0f);
    // The setting is taken over when a board is made: it is switched back before the second
    // answer, and the first online table must still be marked. The Local table is made on the
    // screen directly, without the context. Both callbacks are left empty here, so the builders
    // have to work without them.
    context.offline = true;
    using testing::MakeEntry;
    OnlineBoards::OnEndAnswer(nlohmann::json::array({MakeEntry("w", 60.0, nullptr, {{"world", 1}})}), context,
                              1.0f, 0.0f);
    context.offline = false;
    OnlineBoards::OnEndAnswer(nlohmann::json::array({MakeEntry("f", 61.0, nullptr, {{"friends", 1}})}),
                              context, 1.0f, 0.0f);
    const auto& tables = f.screen.Tables()->Rankings();
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_FALSE(tables[0]->Offline());
    EXPECT_TRUE(tables[1]->Offline());
    EXPECT_FALSE(tables[2]->Offline());

    f.screen.ShowAvailableScoreboards();
    const bool expected[] = {false, true, false};
    for (int board = 0; board < 3; ++board) {
        for (int frame = 0; frame < 200 && f.screen.ActiveRankingIdx() != board; ++frame) {
            f.Frames(1);
        }
        ASSERT_EQ(f.screen.ActiveRankingIdx(), board);
        ASSERT_TRUE(f.screen.offlineNote);
        // ActiveInHierarchy takes the parents into account too, so this tests whether the note is
        // on show and not just its own switch. It has to go off again on the third board.
        EXPECT_EQ(f.screen.offlineNote->GetGameObject().ActiveInHierarchy(), expected[board]) << board;
    }
    EXPECT_EQ(f.screen.offlineNote->Text(), "Offline: only this console's times");
    f.screen.Clear();
    EXPECT_FALSE(f.screen.offlineNote->GetGameObject().ActiveSelf());
}

TEST(BoardsTest, TabLineAndRowNames) {
    // Three spaces follow each name, the last one included, and the tab texts expected in the
    // tests above count on that. For row names a leading italic tag passes through, while other
    // markup such as the colour tag is escaped.
    EXPECT_EQ(BoardTabLine({"A", "B", "C"}, 0), "<color=yellow>A</color>   B   C   ");
    EXPECT_EQ(BoardTabLine({"A"}, 0), "<color=yellow>A</color>   ");
    EXPECT_EQ(BoardRowName("Ann"), "Ann");
    EXPECT_EQ(BoardRowName("<color=red>"), engine::EscapeRichText("<color=red>"));
    EXPECT_EQ(BoardRowName("<i>Zed"), "<i>Zed");
}

}  // namespace
}  // namespace game
