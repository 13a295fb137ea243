// The boards the service reads through its indexes pick and rank entries exactly
// as the console's own high-score lists do (controller::HighScoreAnswer), for
// every kind of board, with ties, and with the rows around a player.
#include <gtest/gtest.h>

#include "controller/client/HighScoreAnswer.h"
#include "tests/online/support/Runs.h"
#include "tests/online/support/TestServer.h"

namespace online::testing {
namespace {

struct Player {
    std::string uid;
    std::string country;
    double seconds;
};

// Twelve players of one console, stored in this order; equal times share a place
// and the earlier store sorts first.
const std::vector<Player> c_players = {{"p01", "de", 150}, {"p02", "us", 140}, {"p03", "de", 160},
                                       {"p04", "de", 140}, {"p05", "fr", 170}, {"p06", "de", 135},
                                       {"p07", "us", 150}, {"p08", "de", 180}, {"p09", "de", 150},
                                       {"p10", "us", 190}, {"p11", "de", 145}, {"p12", "fr", 140}};
const std::vector<std::pair<std::string, std::string>> c_friendships = {
    {"p03", "p05"}, {"p03", "p10"}, {"p08", "p03"}};

class BoardSelection : public ::testing::Test {
  protected:
    void SetUp() override {
        server = StartServer(TestConfig(database.Url()));
        ASSERT_TRUE(server);
        console = std::make_unique<TestConsole>(server->Url());
        const game::GhostData run = Runs::Pinewood();
        int64_t order = 0;
        for (const Player& p : c_players) {
            console->Account(p.uid, "Rider " + p.uid, p.country);
            const game::GhostData ghost = Runs::Retimed(run, p.seconds);
            ASSERT_EQ(console->http.Post("/v1/scores", Runs::Submission(p.uid, ghost)).status, 201);
            records.push_back(
                {"Pinewood Run", "1-6", p.uid, "Rider " + p.uid, Runs::ScoreOf(ghost), "", "{}", 0, ++order});
            countries[p.uid] = p.country;
        }
        for (const auto& [a, b] : c_friendships) {
            ASSERT_EQ(console->http.Post("/v1/accounts/" + a + "/friends", {{"uid", b}}).status, 201);
        }
        std::stable_sort(records.begin(), records.end(),
                         [](const auto& x, const auto& y) { return x.score > y.score; });
    }

    // What the console's local lists answer for the query: (uid, ranks) best first.
    std::vector<std::pair<std::string, nlohmann::json>> Local(const controller::HighScoreQuery& query) const {
        controller::HighScoreAnswer::Context context;
        context.consoleCountry = "de";
        context.countryOfUuid = countries;
        for (const auto& [a, b] : c_friendships) {
            for (const std::string& asking : query.uids) {
                if (a == asking) {
                    context.friendsOfAsking.insert(b);
                } else if (b == asking) {
                    context.friendsOfAsking.insert(a);
                }
            }
        }
        std::vector<std::pair<std::string, nlohmann::json>> rows;
        for (const nlohmann::json& entry : controller::HighScoreAnswer::Build(query, records, context)) {
            rows.emplace_back(entry["uids"][0], entry["ranks"]);
        }
        return rows;
    }

    std::vector<std::pair<std::string, nlohmann::json>> Served(const std::string& query) const {
        std::vector<std::pair<std::string, nlohmann::json>> rows;
        for (const nlohmann::json& entry : console->Board("Pinewood Run", query + "&country=de")) {
            rows.emplace_back(entry["uids"][0], entry["ranks"]);
        }
        return rows;
    }

    TestDatabase database{Backend::Sqlite};
    std::unique_ptr<OnlineServer> server;
    std::unique_ptr<TestConsole> console;
    std::vector<controller::HighScoreRecord> records;
    std::map<std::string, std::string> countries;
};

TEST_F(BoardSelection, TakesAndRanksEntriesAsTheConsolesOwnListsDo) {
    struct Case {
        std::vector<std::string> kinds;
        std::vector<std::string> players;
        int total;
        int top;
    };
    const std::vector<Case> cases = {
        {{"world"}, {}, 10, 10},              // the world board
        {{"world"}, {"p10"}, 5, 4},           // the end boards: top 10 − players, the player's own row
        {{"country"}, {"p08", "p05"}, 4, 2},  // p05 is no German: only p08 joins the country board
        {{"friends"}, {"p03"}, 10, 9},        // p03 and its three friends
        {{"world", "country", "friends"}, {"p03"}, 8, 0},  // the ghost request: one answer, ranks merged
        {{"world"}, {}, 0, 3},                             // top only
        {{"world"}, {"p12"}, 3, 0},  // p12 ties p02 and p04 at 140 s: third place shared
    };
    for (const Case& c : cases) {
        std::string query = "kinds=";
        std::string players;
        for (const std::string& kind : c.kinds) {
            query += kind + (&kind == &c.kinds.back() ? "" : ",");
        }
        for (const std::string& uid : c.players) {
            players += (players.empty() ? "" : ",") + uid;
        }
        query +=
            "&players=" + players + "&total=" + std::to_string(c.total) + "&top=" + std::to_string(c.top);
        EXPECT_EQ(Served(query), Local({"Pinewood Run", "1-6", c.players, c.kinds, c.total, c.top})) << query;
    }
}

TEST_F(BoardSelection, RowsAroundAPlayerCarryTheirPlacesWithTies) {
    // p09 rides 150 s: places are 1 p06 (135), 2 p02 p04 p12 (140), 5 p11 (145),
    // 6 p01 p07 p09 (150), 9 p03 (160), 10 p05, 11 p08, 12 p10.
    // Of the three at 150 s, p01 and p07 were stored first, so they sort above p09.
    EXPECT_EQ(Served("kinds=world&players=p09&around=2&total=0"),
              (std::vector<std::pair<std::string, nlohmann::json>>{{"p01", {{"world", 6}}},
                                                                   {"p07", {{"world", 6}}},
                                                                   {"p09", {{"world", 6}}},
                                                                   {"p03", {{"world", 9}}},
                                                                   {"p05", {{"world", 10}}}}));
    // p11 is the last of the best five read first; its neighbours below come from the index.
    EXPECT_EQ(Served("kinds=world&players=p11&around=2&total=0"),
              (std::vector<std::pair<std::string, nlohmann::json>>{{"p04", {{"world", 2}}},
                                                                   {"p12", {{"world", 2}}},
                                                                   {"p11", {{"world", 5}}},
                                                                   {"p01", {{"world", 6}}},
                                                                   {"p07", {{"world", 6}}}}));
    const auto aroundTen = Served("kinds=world&players=p10&around=2&total=0");
    EXPECT_EQ(aroundTen, (std::vector<std::pair<std::string, nlohmann::json>>{
                             {"p05", {{"world", 10}}}, {"p08", {{"world", 11}}}, {"p10", {{"world", 12}}}}));
    const auto aroundSeven = Served("kinds=world&players=p07&around=1&total=0");
    EXPECT_EQ(aroundSeven, (std::vector<std::pair<std::string, nlohmann::json>>{
                               {"p01", {{"world", 6}}}, {"p07", {{"world", 6}}}, {"p09", {{"world", 6}}}}));
}

}  // namespace
}  // namespace online::testing
