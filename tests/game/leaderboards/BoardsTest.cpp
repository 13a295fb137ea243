/*
 * Checks how race results become leaderboard rows, from the printed time up to whole boards. The
 * first tests take the time format and the tables alone, including how rows are offered, kept,
 * sorted and laid out on panels. The fixture tests then feed server answers as JSON, or a list of
 * local riders, through a shared context and read the resulting boards back from the tables that
 * the context fills. Highscore requests go to a fake that records them, so no server is involved.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "game/race/leaderboards/LeaderboardTables.h"
#include "game/race/leaderboards/OnlineBoards.h"
#include "game/race/leaderboards/RowTimeFormat.h"
#include "game/race/leaderboards/Scoreboards.h"
#include "tests/game/leaderboards/LeaderboardFakes.h"

namespace game {
namespace {

using nlohmann::json;
using testing::MakeEntry;

TEST(RowTimeFormat, MinutesWithoutPaddingSecondsWithTwoDecimals) {
    // Rounding carries into the minutes: 59.999 becomes 1:00.00 and not 0:60.00. Negative times
    // print as zero, and huge ones stop at 1000000000 s, which is 16666666 minutes and 40 seconds.
    const std::pair<double, const char*> cases[] = {
        {83.456, "1:23.46"}, {9.5, "0:09.50"},  {0.0, "0:00.00"},     {600.0, "10:00.00"},
        {59.999, "1:00.00"}, {-1.0, "0:00.00"}, {3600.0, "60:00.00"}, {1e300, "16666666:40.00"}};
    for (const auto& [time, text] : cases) {
        EXPECT_EQ(FormatRowTime(time), text) << time;
    }
}

// Columns and rows of each panel, smallest first: they hold 8, 12 and 18 rows.
const std::vector<LeaderboardPanel> c_panels{{1, 8}, {2, 6}, {3, 6}};

TEST(LeaderboardTables, RowsAreOfferedUpToTheLargestPanelAndLaidOutOnTheSmallestFitting) {
    LeaderboardTables tables(c_panels, engine::Color::FromHsv(0.1f, 0.5f, 0.8f));
    engine::Random random(2);
    EXPECT_EQ(tables.MaxEntriesCount(), 18);

    RankingSetupContainer* table = nullptr;
    // A display time of zero and a missing row callback are both refused, and the output pointer
    // is left untouched.
    EXPECT_FALSE(tables.CreateScoreboard(
        "none", 3, 0.0f, [](int, EndLeaderboardEntry&) { return true; }, &table, false, "", random));
    EXPECT_FALSE(tables.CreateScoreboard("none", 3, 1.0f, {}, &table, false, "", random));
    EXPECT_EQ(table, nullptr);

    int asked = 0;
    ASSERT_TRUE(tables.CreateScoreboard(
        "many", 25, 5.0f,
        [&asked](int i, EndLeaderboardEntry& row) {
            ++asked;
            row.Setup("r" + std::to_string(i), i + 1, 10.0f * static_cast<float>(i), engine::Color::White(),
                      false);
            // The result decides whether the offered row is kept. All 18 places are offered even
            // though rows 9 to 17 are turned down, so the panel is chosen by the rows kept and not
            // by the 25 requested.
            return i < 9;  // nine rows stay
        },
        &table, false, "", random));
    EXPECT_EQ(asked, 18) << "rows beyond the largest panel are never asked for";
    EXPECT_EQ(table->Size(), 9);
    EXPECT_EQ(table->PanelTitle(), "Ranking");

    table->SetActive(true);
    // An index into the panel list: nine rows are too many for the 8 of panel 0 and fit the 12 of
    // panel 1.
    EXPECT_EQ(table->ChosenPanel(), 1) << "2x6 holds nine";
    for (int i = 0; i < 9; ++i) {
        const EndLeaderboardEntry& row = *table->Entries()[static_cast<size_t>(i)];
        // Columns fill from top to bottom, so rows 0 to 5 stand in the first and 6 to 8 in the
        // second.
        EXPECT_EQ(row.Column(), i < 6 ? 0 : 1) << i;
        EXPECT_TRUE(row.Shown());
        EXPECT_EQ(row.BackgroundColor(), table->Color());
    }
    table->SortEntries(
        [](const EndLeaderboardEntry& a, const EndLeaderboardEntry& b) { return a.Time() > b.Time(); });
    // Sorting also renumbers: r8 has the longest time, 80 s, and was set up with rank 9, but now
    // leads as #1, while r0 ends up with rank 9.
    EXPECT_EQ(table->Entries()[0]->NameText(), "r8");
    EXPECT_EQ(table->Entries()[0]->RankText(), "#1");
    EXPECT_EQ(table->Entries()[8]->Rank(), 9);
    table->SetActive(false);
    EXPECT_FALSE(table->Entries()[0]->Shown());

    // Each table's hue lies at least a third of the circle further on than the one before.
    RankingSetupContainer* second = nullptr;
    ASSERT_TRUE(tables.CreateScoreboard(
        "b", 1, 1.0f, [](int, EndLeaderboardEntry&) { return true; }, &second, false, "Title", random));
    const float a = engine::ToHsv(table->Color()).h, b = engine::ToHsv(second->Color()).h;
    // Subtracting the floor wraps the difference into one turn of the hue circle: from 0.8 to 0.2
    // it is -0.6, which becomes 0.4. Without it, a hue that passed 1 would look like a step back.
    const float onward = b - a - std::floor(b - a);
    EXPECT_GE(onward, 0.33f - 0.01f);
    EXPECT_LT(onward, 0.98f + 0.01f);
    EXPECT_EQ(second->PanelTitle(), "Title");
}

// Members are initialised in the order of declaration, so the boards and the random source must
// stay above the tables reference and the context built from them. The context knows one connected
// player, p1, in green, and maps an empty country code to no flag.
struct BoardFixture : ::testing::Test {
    UnshownScoreboards boards{LeaderboardTables{c_panels, engine::Color::White()}, 4};
    const LeaderboardTables& tables = boards.Tables();
    engine::Random random{4};
    BoardContext context{boards,
                         random,
                         "Pinewood Run",
                         {},
                         {{"p1", engine::Color::Green()}},
                         [](const std::string& code) { return code.empty() ? "" : "Flags/" + code + ".png"; },
                         {}};
};

TEST_F(BoardFixture, UnreadableEntriesAreSkippedWithAWarning) {
    struct Case {
        const char* member;
        json value;  // null: removed
        const char* warning;
    };
    const Case cases[] = {
        {"score", nullptr, "Error when reading score!"},
        {"score", "fast", "Error when reading score!"},
        {"nicknames", "Ann", "Error when reading nickname!"},
        {"uids", json::array(), "Error when reading uids!"},
        {"location_country_code", 5, "Error when reading country code!"},
        {"ranks", {{"country", 1}}, "Error when reading rank!"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        // Sound except for the one member that the case then removes or replaces, so the warning
        // can be traced to that member.
        json broken = MakeEntry("x", 70.0, nullptr, {{"world", 2}});
        if (c.value.is_null()) {
            broken.erase(c.member);
        } else {
            broken[c.member] = c.value;
        }
        // The good entry stands between the broken one and a bare number, which shows that reading
        // goes on after a bad entry and that an element which is no object is dropped as well.
        const json scores = json::array({broken, MakeEntry("p1", 80.5, nullptr, {{"world", 3}}), 17});
        bool noPlayer = false;
        const auto rows = OnlineBoards::BuildRows(scores, "world", context, noPlayer);
        ASSERT_EQ(rows.size(), 1u) << c.member;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning)) << c.member;
        // The rank comes from the entry's own world rank, not from its place in the list, where it
        // would be second.
        EXPECT_EQ(rows[0].rank, 3);
        EXPECT_EQ(rows[0].name, "p1_name");
        EXPECT_FLOAT_EQ(rows[0].time, 80.5f);
        EXPECT_EQ(rows[0].flag, "Flags/fi.png");
        EXPECT_EQ(rows[0].color, engine::Color::Green()) << "a connected player's row wears its colour";
    }
    engine::LogCapture log;
    // With no usable entry there is no board, and the caller learns it from the false result. The
    // same holds for an answer that is not a list.
    EXPECT_FALSE(OnlineBoards::SetupBoard(json::array({json::object()}), "world", "World", 5, 0.5f, context));
    EXPECT_TRUE(log.Contains("No soutable entries found for:World"));
    EXPECT_FALSE(OnlineBoards::SetupBoard("not a list", "world", "World", 5, 0.5f, context));
}

TEST_F(BoardFixture, FriendsBoardOnlyWhenTheLastReadableEntryIsNobodyHere) {
    const json stranger = MakeEntry("s", 70.0, nullptr, {{"friends", 1}});
    const json player = MakeEntry("p1", 80.0, nullptr, {{"friends", 2}});
    // The same two entries in both orders: with p1 last the board is refused, with the stranger
    // last it is made.
    EXPECT_FALSE(
        OnlineBoards::SetupBoard(json::array({stranger, player}), "friends", "Friends", 5, 0.5f, context));
    ASSERT_TRUE(
        OnlineBoards::SetupBoard(json::array({player, stranger}), "friends", "Friends", 5, 0.5f, context));
    const RankingSetupContainer& board = *tables.Rankings().back();
    EXPECT_EQ(board.Size(), 2);
    // Half a second for each of the two rows on top of the base of 5 s, so 6 s.
    EXPECT_FLOAT_EQ(board.DisplayTime(), 2 * 0.5f + 5.0f);
    EXPECT_EQ(board.PanelTitle(), "Pinewood Run");
    EXPECT_TRUE(board.Entries()[0]->FlagShown());
}

TEST_F(BoardFixture, AnEndAnswerFeedsEveryBoardItsEntriesRankIn) {
    // Ranked in all three types, so it lands on three boards, while the second entry has only a
    // world rank and joins one.
    json multi = MakeEntry("s", 70.0, nullptr, {{"world", 5}, {"country", 2}, {"friends", 1}});
    const json worldOnly = MakeEntry("w", 60.0, nullptr, {{"world", 1}});
    OnlineBoards::OnEndAnswer(json::array({multi, worldOnly}), context, 5.0f, 0.5f);
    ASSERT_EQ(tables.Rankings().size(), 3u);
    EXPECT_EQ(tables.Rankings()[0]->Name(), "Friends");
    EXPECT_EQ(tables.Rankings()[1]->Name(), "Finland");
    // Untranslated, the world board falls back to "Local" (the shipped translation names it "World").
    EXPECT_EQ(tables.Rankings()[2]->Name(), "Local");
    EXPECT_EQ(tables.Rankings()[2]->Size(), 2);
    // Rows keep the order of the answer: the entry ranked 5 stays ahead of the one ranked 1,
    // because it came first.
    EXPECT_EQ(tables.Rankings()[2]->Entries()[0]->RankText(), "#5");
}

TEST_F(BoardFixture, OnlineBoardsAreRequestedOnePerEnabledRankType) {
    testing::HighscoreAirCon airCon;
    // The flags switch the rank types on one by one. The middle one is off, so two requests go
    // out, country first and then friends.
    OnlineBoards::Request(airCon, HighscoreTrack::Of("Pinewood Run", 1), {"p1", "", "p2"},
                          {true, false, true});
    ASSERT_EQ(airCon.requests.size(), 2u);
    EXPECT_EQ(airCon.requests[0].ranks, (std::vector<std::string>{"country"}));
    EXPECT_EQ(airCon.requests[1].ranks, (std::vector<std::string>{"friends"}));
    EXPECT_EQ(airCon.requests[0].total, 10);
    EXPECT_EQ(airCon.requests[0].top, 8);
}

TEST_F(BoardFixture, LocalBoardHoldsEveryRiderWhosePlayerIsStillThere) {
    std::vector<LocalBoardRider> riders(4);
    riders[0] = {nullptr, false, true, "Ann", engine::Color::Green(), 83.456f, 1, true};
    riders[1] = {nullptr, true, true, "Ghosty", engine::Color::Blue(), 85.0f, 2, false};
    // The third field is false for this rider alone, and it is the one left off the board.
    riders[2] = {nullptr, false, false, "Gone", engine::Color::Red(), 90.0f, 3, false};
    riders[3] = {nullptr, true, true, "Ghost2", engine::Color::Blue(), 95.0f, 4, false};
    ASSERT_TRUE(SetupLocalTimeSortedLeaderboard(riders, 5.0f, 0.5f, context));
    const RankingSetupContainer& board = *tables.Rankings().back();
    EXPECT_EQ(board.Name(), "Local");
    // One step of 0.5 s on the base of 5 s although three rows are shown; the online boards add a
    // step for each row.
    EXPECT_FLOAT_EQ(board.DisplayTime(), 5.5f);
    ASSERT_EQ(board.Size(), 3);
    // The last field of the rider's data adds the mark after the time, and ghosts get the italics
    // tag before their name. Ranks are kept as given, so the row after the missing rider still
    // reads #4.
    EXPECT_EQ(board.Entries()[0]->TimeText(), "1:23.46 (<color=green>New</color>)");
    EXPECT_EQ(board.Entries()[1]->NameText(), "<i>Ghosty");
    EXPECT_EQ(board.Entries()[2]->RankText(), "#4");
    EXPECT_FALSE(board.Entries()[0]->HasFlagBearer());
}

}  // namespace
}  // namespace game
