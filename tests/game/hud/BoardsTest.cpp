#include <gtest/gtest.h>

#include "HudTestRig.h"
#include "engine/core/GameObject.h"
#include "game/ui/boards/BoardTabLine.h"
#include "game/ui/boards/HudAddon_Leaderboard.h"

namespace game {
namespace {

struct BoardsFixture : testing::HudRig {
    BoardAssets boards = BoardAssets::Load(data, registry).Value();
    HudAddon_Leaderboard& screen =
        *boards.layout.Instantiate(scene).AddComponent<HudAddon_Leaderboard>(&boards, 3);

    // A table of `rows` riders "R0".."Rn" with times counting down, so sorting reverses them.
    RankingSetupContainer* Table(const std::string& name, int rows, float displayTime = 2.0f) {
        RankingSetupContainer* table = nullptr;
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
    f.Frames(60);
    EXPECT_GT(f.screen.cvsGroup->Alpha(), 0.6f);
    EXPECT_LT(f.screen.cvsGroup->Alpha(), 0.8f);
    f.Frames(60);
    EXPECT_FLOAT_EQ(f.screen.cvsGroup->Alpha(), 1.0f);
    EXPECT_TRUE(f.screen.footer->ActiveSelf());
    f.screen.Clear();
    f.Frames(1);
    EXPECT_TRUE(f.screen.Tables()->Rankings().empty());
    EXPECT_FALSE(f.screen.parentTab->ActiveSelf());
    EXPECT_FLOAT_EQ(f.screen.cvsGroup->Alpha(), 0.0f);
}

TEST(BoardsTest, TabLineAndRowNames) {
    EXPECT_EQ(BoardTabLine({"A", "B", "C"}, 0), "<color=yellow>A</color>   B   C   ");
    EXPECT_EQ(BoardTabLine({"A"}, 0), "<color=yellow>A</color>   ");
    EXPECT_EQ(BoardRowName("Ann"), "Ann");
    EXPECT_EQ(BoardRowName("<color=red>"), engine::EscapeRichText("<color=red>"));
    EXPECT_EQ(BoardRowName("<i>Zed"), "<i>Zed");
}

}  // namespace
}  // namespace game
