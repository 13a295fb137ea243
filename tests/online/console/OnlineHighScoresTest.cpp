// The game's side of the online service: the controller service's high scores
// go to a real splitslope-online (in this process, on loopback) from the worker
// thread, and the console keeps what the service cannot take yet.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/Log.h"
#include "tests/online/console/ConsoleFixture.h"

namespace online::testing {
namespace {

class OnlineHighScoresTest : public ::testing::Test {
  protected:
    OnlineHighScoresTest() : state("online-console"), database(Backend::Sqlite), server(database.Url()) {}

    // What a second console sees of the world board.
    nlohmann::json WorldBoard(const std::string& url, const std::string& level = "Pinewood Run") {
        TestConsole other(url);
        return other.Board(level, "kinds=world&total=50");
    }

    testsupport::TempDir state;
    TestDatabase database;
    RestartableServer server;
};

bool HasEntry(const nlohmann::json& entries, const std::string& nickname, double score) {
    for (const nlohmann::json& entry : entries) {
        if (entry["nicknames"][0] == nickname && std::abs(entry["score"].get<double>() - score) < 1e-6) {
            return true;
        }
    }
    return false;
}

TEST_F(OnlineHighScoresTest, RunsGoToTheServiceAndItsBoardsComeBackWithTheGhosts) {
    const std::string url = server.Start();
    ASSERT_FALSE(url.empty());
    TestGameConsole console(state.Path(), url);
    const std::string ann = console.Connect("Ann", 0);
    const std::string ben = console.Connect("Ben", 1);
    const game::GhostData run = Runs::Pinewood();

    const nlohmann::json& entry = console.Store(ann, run);
    EXPECT_TRUE(entry.contains("entry_id")) << "the service's entry: " << entry.dump();
    EXPECT_FALSE(console.stored.back().second);
    EXPECT_EQ(console.Queued(), 0u) << "a confirmed run leaves the queue";
    EXPECT_TRUE(HasEntry(WorldBoard(url), "Ann", Runs::ScoreOf(run)));

    // The boards the game asks for come from the service, ghosts included; the two
    // who played together here are friends there, and both are in the console's country.
    const auto& [entries, offline] = console.Board("Pinewood Run", {ben}, {"world", "country", "friends"});
    EXPECT_FALSE(offline);
    ASSERT_EQ(entries.size(), 1u) << entries.dump();
    EXPECT_TRUE(entries[0].contains("entry_id"));
    EXPECT_EQ(entries[0]["ranks"], nlohmann::json({{"world", 1}, {"country", 1}, {"friends", 1}}));
    EXPECT_EQ(entries[0]["relationship"], "friend");
    EXPECT_EQ(entries[0]["location_country_code"], "de");
    game::GhostData ghost(1.0f);
    ASSERT_TRUE(ghost.OverrideFromText(entries[0]["data"]["ghostData"].get<std::string>(), true));
    EXPECT_EQ(ghost.recordedData, run.recordedData);

    // The console's identity is kept for the next start, readable by the user only.
    const std::filesystem::path identity = state.Path() / controller::ConsoleCredentials::c_fileName;
    struct stat info {};
    ASSERT_EQ(::stat(identity.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(OnlineHighScoresTest, WithTheServiceDownRunsWaitOnTheConsoleAndAreSentOnceItIsBack) {
    ASSERT_FALSE(server.Start().empty());
    const std::string url = server.Server().Url();
    server.Stop();  // its address is known, nobody answers there
    const game::GhostData annRun = Runs::Pinewood();
    const game::GhostData benRun = Runs::Retimed(Runs::Pinewood(), 150.0);
    engine::LogCapture log;
    {
        TestGameConsole console(state.Path(), url);
        const std::string ann = console.Connect("Ann", 0);
        const nlohmann::json& entry = console.Store(ann, annRun);
        EXPECT_TRUE(console.stored.back().second) << "confirmed as kept on this console";
        EXPECT_FALSE(entry.contains("entry_id"));
        EXPECT_EQ(entry["nicknames"][0], "Ann");
        const auto& [entries, offline] = console.Board("Pinewood Run", {ann}, {"world"});
        EXPECT_TRUE(offline) << "the boards say they are this console's";
        EXPECT_TRUE(HasEntry(entries, "Ann", Runs::ScoreOf(annRun)));
        EXPECT_EQ(console.Queued(), 1u);
    }  // the game closes with the service still down: the run stays queued

    ASSERT_FALSE(server.Start().empty());
    {
        // The next start sends it.
        TestGameConsole console(state.Path(), url);
        ASSERT_TRUE(console.DispatchUntil([&] { return console.Queued() == 0; }));
        EXPECT_TRUE(HasEntry(WorldBoard(url), "Ann", Runs::ScoreOf(annRun)));

        // The service goes away during a race and comes back while the game runs.
        const std::string ben = console.Connect("Ben", 1);
        server.Stop();
        console.Store(ben, benRun);
        EXPECT_TRUE(console.stored.back().second);
        EXPECT_EQ(console.Queued(), 1u);
        ASSERT_FALSE(server.Start().empty());
        ASSERT_TRUE(console.DispatchUntil([&] { return console.Queued() == 0; }));
        const nlohmann::json world = WorldBoard(url);
        EXPECT_TRUE(HasEntry(world, "Ben", Runs::ScoreOf(benRun))) << world.dump();
        EXPECT_TRUE(HasEntry(world, "Ann", Runs::ScoreOf(annRun)));
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Online service not reachable"));
    EXPECT_TRUE(log.Contains("Queued run sent to the online service"));
}

TEST_F(OnlineHighScoresTest, AConsoleTheServiceNoLongerKnowsRegistersAgainAndLosesNoRun) {
    const std::string url = server.Start();
    ASSERT_FALSE(url.empty());
    engine::LogCapture log;
    std::string firstSecret;
    {
        TestGameConsole console(state.Path(), url);
        const std::string ann = console.Connect("Ann", 0);
        console.Store(ann, Runs::Pinewood());
        std::string problem;
        firstSecret = controller::ConsoleCredentials::Load(state.Path(), url, problem).value().secret;

        // The service starts over on an empty database behind the same address.
        server.Stop();
        TestDatabase fresh(Backend::Sqlite);
        server.SwitchDatabase(fresh.Url());
        ASSERT_FALSE(server.Start().empty());
        const game::GhostData later = Runs::Retimed(Runs::Pinewood(), 120.0);
        const nlohmann::json& entry = console.Store(ann, later);
        EXPECT_TRUE(entry.contains("entry_id")) << entry.dump();
        EXPECT_TRUE(HasEntry(WorldBoard(url), "Ann", Runs::ScoreOf(later)));
        EXPECT_EQ(console.Queued(), 0u);
        server.Stop();
    }
    EXPECT_TRUE(log.Contains("registering again"));
    std::string problem;
    const std::string secondSecret =
        controller::ConsoleCredentials::Load(state.Path(), url, problem).value().secret;
    EXPECT_NE(secondSecret, firstSecret);
    for (const engine::LogEntry& entry : log.Entries()) {
        EXPECT_EQ(entry.text.find(firstSecret), std::string::npos) << "a secret in the log";
        EXPECT_EQ(entry.text.find(secondSecret), std::string::npos) << "a secret in the log";
    }
}

// A wrong address where something answers, but not the service (here: a path the
// service does not have): nothing is registered there and no run is dropped.
TEST_F(OnlineHighScoresTest, AnAddressWhereTheServiceIsNotDropsNoRun) {
    const std::string url = server.Start();
    ASSERT_FALSE(url.empty());
    const game::GhostData run = Runs::Pinewood();
    {
        TestGameConsole console(state.Path(), url + "/scores");
        const std::string ann = console.Connect("Ann", 0);
        console.Store(ann, run);
        EXPECT_TRUE(console.stored.back().second);
        EXPECT_EQ(console.Queued(), 1u);
    }
    std::string problem;
    EXPECT_FALSE(controller::ConsoleCredentials::Load(state.Path(), url + "/scores", problem));
    TestGameConsole console(state.Path(), url);  // the address set right
    ASSERT_TRUE(console.DispatchUntil([&] { return console.Queued() == 0; }));
    EXPECT_TRUE(HasEntry(WorldBoard(url), "Ann", Runs::ScoreOf(run)));
}

TEST_F(OnlineHighScoresTest, ARunTheServiceRefusesLeavesTheQueueAndStaysOnTheConsole) {
    const std::string url = server.Start();
    ASSERT_FALSE(url.empty());
    engine::LogCapture log;
    {
        TestGameConsole console(state.Path(), url);
        const std::string ann = console.Connect("Ann", 0);
        // Four seconds down a track whose fastest rides take over a minute.
        const game::GhostData crafted = Runs::Retimed(Runs::Pinewood(), 4.0);
        const nlohmann::json& entry = console.Store(ann, crafted);
        EXPECT_FALSE(entry.contains("entry_id"));
        EXPECT_FALSE(console.stored.back().second) << "the service is there; it said no";
        EXPECT_EQ(console.Queued(), 0u) << "never sent again";
        EXPECT_EQ(console.service->GetStorage().HighScores("Pinewood Run", "1-6").size(), 1u);
        EXPECT_TRUE(WorldBoard(url).empty());
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "implausible_score"));
}

}  // namespace
}  // namespace online::testing
