// The service's main paths over HTTP, on SQLite and (when a server is named)
// PostgreSQL: consoles share boards and ghosts, a store is confirmed with the
// entry the board holds, and each console recognises only its own players.
#include <gtest/gtest.h>

#include "tests/online/support/Runs.h"
#include "tests/online/support/TestServer.h"

namespace online::testing {
namespace {

class ApiFlow : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        SKIP_WITHOUT_BACKEND(GetParam());
        database = std::make_unique<TestDatabase>(GetParam());
        server = StartServer(TestConfig(database->Url()));
        ASSERT_TRUE(server);
    }

    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<OnlineServer> server;
};

TEST_P(ApiFlow, ASecondConsoleSeesTheFirstConsolesRunsAndRacesItsGhost) {
    TestConsole first(server->Url());
    TestConsole second(server->Url());
    const nlohmann::json bot = first.Account("bot-1", "Bot 1", "de");
    second.Account("player-a", "Anna", "us");

    const game::GhostData run = Runs::Pinewood();
    const HttpReply stored = first.http.Post("/v1/scores", Runs::Submission("bot-1", run));
    ASSERT_EQ(stored.status, 201) << stored.body;
    EXPECT_TRUE(stored.Json()["stored"]);
    EXPECT_EQ(stored.Json()["entry"]["ranks"]["world"], 1);

    // The second console's world board (the game's ghost request: 8 entries,
    // top 0, with the payloads).
    const nlohmann::json board =
        second.Board("Pinewood Run", "kinds=world,country,friends&players=player-a&total=8&top=0&data=1");
    ASSERT_EQ(board.size(), 1u);
    const nlohmann::json& entry = board[0];
    EXPECT_EQ(entry["nicknames"][0], "Bot 1");
    EXPECT_EQ(entry["ranks"], nlohmann::json({{"world", 1}}));  // not in the us board, no friend
    EXPECT_EQ(entry["relationship"], "none");
    EXPECT_EQ(entry["location_country_code"], "de");
    EXPECT_EQ(entry["location_country_name"], "Germany");
    // Another console's player is named by its player id, never by a uid the
    // asking console might also use.
    EXPECT_EQ(entry["uids"][0], bot["player_id"]);
    EXPECT_DOUBLE_EQ(entry["score"].get<double>(), Runs::ScoreOf(run));

    // Its ghost is the uploaded run, whole: in the board answer and on its own.
    game::GhostData raced(1.0f);
    ASSERT_TRUE(raced.OverrideFromText(entry["data"]["ghostData"].get<std::string>(), true));
    EXPECT_EQ(raced.recordedData, run.recordedData);
    EXPECT_EQ(raced.RecordingMetadata(), run.RecordingMetadata());
    const HttpReply ghost =
        second.http.Get("/v1/entries/" + std::to_string(entry["entry_id"].get<int64_t>()) + "/ghost");
    ASSERT_EQ(ghost.status, 200);
    EXPECT_EQ(ghost.Json(), Runs::Submission("bot-1", run)["data"]);

    // The first console knows its bot by its own uid.
    const nlohmann::json own = first.Board("Pinewood Run", "kinds=world&players=bot-1");
    EXPECT_EQ(own[0]["uids"][0], "bot-1");
    EXPECT_EQ(own[0]["relationship"], "requested");
}

TEST_P(ApiFlow, AStoreIsConfirmedWithTheBestRunTheBoardKeeps) {
    TestConsole console(server->Url());
    console.Account("u1", "Ann");
    const game::GhostData run = Runs::Pinewood();
    const game::GhostData slower = Runs::Retimed(run, run.RecordingMetadata().duration + 10);
    const game::GhostData faster = Runs::Retimed(run, run.RecordingMetadata().duration - 10);

    struct Step {
        const game::GhostData* ghost;
        long status;
        bool stored;
        const game::GhostData* kept;
    };
    for (const Step& step : {Step{&run, 201, true, &run}, Step{&slower, 200, false, &run},
                             Step{&run, 200, false, &run},  // an equal time keeps the earlier run
                             Step{&faster, 201, true, &faster}}) {
        const HttpReply reply = console.http.Post("/v1/scores", Runs::Submission("u1", *step.ghost));
        ASSERT_EQ(reply.status, step.status) << reply.body;
        EXPECT_EQ(reply.Json()["stored"], step.stored);
        EXPECT_DOUBLE_EQ(reply.Json()["entry"]["score"].get<double>(), Runs::ScoreOf(*step.kept));
    }
    const nlohmann::json board = console.Board("Pinewood Run", "kinds=world&total=10&data=1");
    ASSERT_EQ(board.size(), 1u);
    game::GhostData kept(1.0f);
    ASSERT_TRUE(kept.OverrideFromText(board[0]["data"]["ghostData"].get<std::string>(), true));
    EXPECT_EQ(kept.RecordingMetadata().duration, faster.RecordingMetadata().duration);
}

TEST_P(ApiFlow, FriendsAndRenamesShowOnTheBoards) {
    TestConsole home(server->Url());
    TestConsole away(server->Url());
    home.Account("ann", "Ann", "de");
    home.Account("ben", "Ben", "de");
    const nlohmann::json cleo = away.Account("cleo", "Cleo", "fr");
    away.Account("dan", "Dan", "fr");
    const game::GhostData run = Runs::Pinewood();
    ASSERT_EQ(home.http.Post("/v1/scores", Runs::Submission("ben", Runs::Retimed(run, 150))).status, 201);
    ASSERT_EQ(away.http.Post("/v1/scores", Runs::Submission("cleo", Runs::Retimed(run, 140))).status, 201);
    ASSERT_EQ(away.http.Post("/v1/scores", Runs::Submission("dan", Runs::Retimed(run, 130))).status, 201);

    // Ann befriends Ben (same console) and Cleo (another console, by player id).
    EXPECT_EQ(home.http.Post("/v1/accounts/ann/friends", {{"uid", "ben"}}).status, 201);
    EXPECT_EQ(home.http.Post("/v1/accounts/ann/friends", {{"player_id", cleo["player_id"]}}).status, 201);
    EXPECT_EQ(home.http.Post("/v1/accounts/ann/friends", {{"uid", "ben"}}).status, 200);
    const nlohmann::json friends = home.http.Get("/v1/accounts/ann/friends").Json()["friends"];
    ASSERT_EQ(friends.size(), 2u);

    const nlohmann::json board = home.Board("Pinewood Run", "kinds=friends&players=ann&total=10");
    ASSERT_EQ(board.size(), 2u);  // Cleo (140 s) then Ben (150 s); Dan is no friend
    EXPECT_EQ(board[0]["nicknames"][0], "Cleo");
    EXPECT_EQ(board[0]["ranks"]["friends"], 1);
    EXPECT_EQ(board[0]["relationship"], "friend");
    EXPECT_EQ(board[1]["nicknames"][0], "Ben");

    // A rename shows on the entries already stored; unfriending takes Cleo off.
    away.Account("cleo", "Cleo B.", "fr");
    EXPECT_EQ(home.Board("Pinewood Run", "kinds=world&total=1")[0]["nicknames"][0], "Dan");
    EXPECT_EQ(home.Board("Pinewood Run", "kinds=friends&players=ann")[0]["nicknames"][0], "Cleo B.");
    EXPECT_EQ(home.http.Delete("/v1/accounts/ann/friends/" + cleo["player_id"].get<std::string>()).status,
              200);
    EXPECT_EQ(home.Board("Pinewood Run", "kinds=friends&players=ann").size(), 1u);

    // The country board: Ann's country by default, or the one asked for.
    EXPECT_EQ(home.Board("Pinewood Run", "kinds=country&players=ann").size(), 1u);
    EXPECT_EQ(home.Board("Pinewood Run", "kinds=country&country=fr").size(), 2u);
}

TEST_P(ApiFlow, MatchRecordsAndEventsAreKept) {
    ServerConfig config = TestConfig(database->Url());
    config.telemetryApiKey = "match-key-for-tests";
    server.reset();
    server = StartServer(config);
    ASSERT_TRUE(server);
    OnlineHttp http(server->Url());
    const OnlineHttp::Headers key{{"x-apikey", "match-key-for-tests"}, {"cache-control", "no-cache"}};
    for (int i = 0; i < 3; ++i) {
        const std::string record = nlohmann::json{{"version", 0}, {"raceTime", 100 + i}}.dump();
        ASSERT_EQ(http.Post("/rest/matches", {{"matchdata", record}}, key).status, 201);
    }
    const HttpReply listed = http.Get("/rest/matches?max=2499", key);
    ASSERT_EQ(listed.status, 200) << listed.body;
    ASSERT_EQ(listed.Json().size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(listed.Json()[0]["matchdata"].get<std::string>())["raceTime"],
              102);  // newest first
    EXPECT_EQ(http.Get("/rest/matches?max=2", key).Json().size(), 2u);

    TestConsole console(server->Url());
    const nlohmann::json events = nlohmann::json::array(
        {{{"name", "race_started"}, {"params", {{"track", "Pinewood Run"}, {"players", 2}}}},
         {{"name", "race_completed"}, {"params", {{"time", 151.5}, {"won", true}}}}});
    EXPECT_EQ(console.http.Post("/v1/events", events).status, 201);
    EXPECT_EQ(console.http.Post("/v1/events", {{"name", "intro_skip"}}).status, 201);
    EXPECT_EQ(
        http.Post("/v1/events", {{"name", "path_preference"}, {"params", {{"path", "black"}}}}, key).status,
        201);
    EXPECT_EQ(server->Store().telemetry.CountEvents("race_started"), 1);
    EXPECT_EQ(server->Store().telemetry.CountEvents("path_preference"), 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, ApiFlow, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

}  // namespace
}  // namespace online::testing
