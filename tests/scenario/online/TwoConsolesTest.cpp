// Consoles sharing one splitslope-online: whole game processes, each with its own
// state folder, against the service's executable on SQLite and PostgreSQL. The
// network's timing varies, so these runs are compared by what they show, never
// frame by frame.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <set>

#include "controller/storage/SqliteStorage.h"
#include "tests/online/process/ServerProcess.h"
#include "tests/online/support/TestServer.h"
#include "tests/support/RunSplitslope.h"
#include "tests/support/RunningGame.h"

namespace online::testing {
namespace {

const std::string c_gameData = std::string(SPLITSLOPE_SOURCE_DIR) + "/data";

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

nlohmann::json ReadReport(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

// "1:23.46" → 83.46.
double RowSeconds(const std::string& text) {
    const size_t colon = text.find(':');
    return colon == std::string::npos
               ? -1.0
               : std::stod(text.substr(0, colon)) * 60 + std::stod(text.substr(colon + 1));
}

const nlohmann::json* Board(const nlohmann::json& race, const std::string& name) {
    for (const nlohmann::json& board : race["boards"]) {
        if (board["name"] == name) {
            return &board;
        }
    }
    return nullptr;
}

// A loopback port nobody listens on (it was free a moment ago).
int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

class OnlineConsoles : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        SKIP_WITHOUT_BACKEND(GetParam());
        database = std::make_unique<TestDatabase>(GetParam());
    }

    // The service's executable on the test's database.
    std::unique_ptr<ServerProcess> StartServer(int port = 0) {
        const DatabaseUrl& url = database->Url();
        const std::string db = url.kind == DatabaseUrl::Kind::Sqlite ? "sqlite:" + url.target : url.target;
        auto server = std::make_unique<ServerProcess>(
            std::vector<std::string>{"--db", db, "--listen", "127.0.0.1:" + std::to_string(port),
                                     "--game-data", c_gameData, "--log-requests"},
            dir.Path() / "server.log");
        EXPECT_FALSE(server->Url().empty()) << server->Log();
        return server;
    }

    // One headless run of a console: `bots` bots race once; its report.
    nlohmann::json RaceOnce(const std::string& console, int bots, int seed, const std::string& url) {
        const std::filesystem::path report = dir.Path() / (console + ".json");
        const testsupport::RunOutcome run = testsupport::RunSplitslope(
            "--headless --frames 100000 --mode single_race_mode --races 1 --skip-intro --bots " +
            std::to_string(bots) + " --seed " + std::to_string(seed) + " --state-dir " +
            Quoted(dir.Path() / console) + " --online " + url + " --report " + Quoted(report));
        EXPECT_EQ(run.status, 0) << run.output;
        lastOutput = run.output;
        return ReadReport(report);
    }

    // The service's world board of a track, as any console reads it.
    nlohmann::json ServiceWorldBoard(const std::string& url, const std::string& track) {
        TestConsole reader(url);
        return reader.Board(track, "kinds=world&total=50");
    }

    testsupport::TempDir dir{"online-consoles"};
    std::unique_ptr<TestDatabase> database;
    std::string lastOutput;
};

TEST_P(OnlineConsoles, TheSecondConsoleSeesTheFirstConsolesBotsOnItsWorldBoardAndRacesTheirGhosts) {
    std::unique_ptr<ServerProcess> server = StartServer();
    const std::string url = server->Url();

    const nlohmann::json first = RaceOnce("first", 2, 3, url);
    ASSERT_EQ(first["races"].size(), 1u) << lastOutput;
    const nlohmann::json& firstRace = first["races"][0];
    std::vector<double> firstTimes;
    for (const nlohmann::json& result : firstRace["results"]) {
        firstTimes.push_back(result["time"].get<double>());
    }
    ASSERT_EQ(firstTimes.size(), 2u) << firstRace.dump(2);
    auto isFirstConsoles = [&firstTimes](double seconds, double tolerance) {
        return std::any_of(firstTimes.begin(), firstTimes.end(),
                           [&](double time) { return std::abs(time - seconds) <= tolerance; });
    };

    const nlohmann::json second = RaceOnce("second", 1, 5, url);
    ASSERT_EQ(second["races"].size(), 1u) << lastOutput;
    const nlohmann::json& race = second["races"][0];
    EXPECT_EQ(race["track"], firstRace["track"]);

    // It raced at least one of the first console's bots as a ghost (the one whose
    // starting place its own bot did not take).
    int raced = 0;
    for (const nlohmann::json& ghost : race["ghosts"]) {
        if (ghost["source"] == "online") {
            EXPECT_TRUE(ghost["nickname"] == "Bot 1" || ghost["nickname"] == "Bot 2") << ghost.dump();
            EXPECT_TRUE(isFirstConsoles(ghost["duration"].get<double>(), 0.01)) << ghost.dump();
            ++raced;
        }
    }
    EXPECT_GE(raced, 1) << race.dump(2);

    // Its world board holds both of the first console's runs, from the service.
    const nlohmann::json* world = Board(race, "World");
    ASSERT_NE(world, nullptr) << race.dump(2) << lastOutput;
    EXPECT_FALSE((*world)["offline"].get<bool>());
    int fromFirst = 0;
    for (const nlohmann::json& row : (*world)["rows"]) {
        fromFirst += isFirstConsoles(RowSeconds(row["time"]), 0.006) ? 1 : 0;
    }
    EXPECT_GE(fromFirst, 2) << world->dump(2);
    EXPECT_EQ(ServiceWorldBoard(url, race["track"]).size(), 3u) << "three bots, two consoles";
}

// The service is down when the console starts: the race ends with this console's
// boards and the note that they are, and its runs reach the service later.
TEST_P(OnlineConsoles, WithTheServiceDownAtStartTheBoardsAreLocalAndTheRunsAreSentLater) {
    const int port = FreePort();
    const std::string url = "http://127.0.0.1:" + std::to_string(port);
    const nlohmann::json report = RaceOnce("console", 2, 3, url);
    ASSERT_EQ(report["races"].size(), 1u) << lastOutput;
    const nlohmann::json& race = report["races"][0];
    EXPECT_NE(lastOutput.find("Online service not reachable"), std::string::npos) << lastOutput;
    const nlohmann::json* world = Board(race, "World");
    ASSERT_NE(world, nullptr) << race.dump(2);
    EXPECT_TRUE((*world)["offline"].get<bool>()) << "the screen says the boards are this console's";
    EXPECT_EQ((*world)["rows"].size(), 2u);
    EXPECT_FALSE((*Board(race, "Local"))["offline"].get<bool>());
    {
        auto storage = controller::SqliteStorage::OpenFile(dir.Path() / "console" / "splitslope.sqlite");
        ASSERT_TRUE(storage);
        EXPECT_EQ(storage->QueuedHighScores().size(), 2u);
    }

    // The service comes up; the console's next start sends what waited.
    std::unique_ptr<ServerProcess> server = StartServer(port);
    ASSERT_EQ(server->Url(), url);
    const testsupport::RunOutcome run = testsupport::RunSplitslope(
        "--headless --frames 30 --state-dir " + Quoted(dir.Path() / "console") + " --online " + url);
    EXPECT_EQ(run.status, 0) << run.output;
    const nlohmann::json board = ServiceWorldBoard(url, race["track"]);
    EXPECT_EQ(board.size(), 2u) << board.dump(2) << run.output;
    auto storage = controller::SqliteStorage::OpenFile(dir.Path() / "console" / "splitslope.sqlite");
    ASSERT_TRUE(storage);
    EXPECT_TRUE(storage->QueuedHighScores().empty());
}

INSTANTIATE_TEST_SUITE_P(Backends, OnlineConsoles, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

// The service is killed while a race is on and comes back before the game ends:
// the run finished in between is kept, then sent. A real-time run (about a
// minute), so the race takes the time it takes on a screen.
TEST(OnlineConsoleRestart, TheServiceRestartedDuringARaceLosesNoRun) {
    testsupport::TempDir dir("online-restart");
    TestDatabase database(Backend::Sqlite);
    const std::vector<std::string> serverArgs{"--db",          "sqlite:" + database.Url().target,
                                              "--listen",      "127.0.0.1:0",
                                              "--game-data",   c_gameData,
                                              "--log-requests"};
    auto server = std::make_unique<ServerProcess>(serverArgs, dir.Path() / "server.log");
    const std::string url = server->Url();
    ASSERT_FALSE(url.empty()) << server->Log();

    testsupport::RunningGame game({"--headless", "--realtime", "--bots", "1", "--mode", "single_race_mode",
                                   "--races", "1", "--skip-intro", "--seed", "3", "--state-dir",
                                   (dir.Path() / "console").string(), "--online", url, "--report",
                                   (dir.Path() / "report.json").string()});
    ASSERT_TRUE(game.WaitFor("Ghosts requested", std::chrono::seconds(60))) << game.Output();
    std::this_thread::sleep_for(std::chrono::seconds(8));  // loaded, counted down: racing
    server->Signal(SIGKILL);
    server->Wait();
    ASSERT_TRUE(game.WaitFor("Send ghost data", std::chrono::seconds(120))) << game.Output();
    std::vector<std::string> again = serverArgs;
    again[3] = url.substr(std::string("http://").size());  // the same address
    server = std::make_unique<ServerProcess>(again, dir.Path() / "server.log");
    ASSERT_EQ(server->Url(), url);
    ASSERT_TRUE(game.WaitFor("Headless run:", std::chrono::seconds(60))) << game.Output();
    EXPECT_EQ(game.Stop(std::chrono::seconds(30)), 0) << game.Output();

    const std::string output = game.Output();
    EXPECT_NE(output.find("Online service not reachable"), std::string::npos) << output;
    EXPECT_NE(output.find("Ghost data stored"), std::string::npos) << "the run was confirmed as kept";
    const nlohmann::json report = ReadReport(dir.Path() / "report.json");
    ASSERT_EQ(report["races"].size(), 1u) << output;
    const double time = report["races"][0]["results"][0]["time"].get<double>();
    TestConsole reader(url);
    const nlohmann::json board = reader.Board(report["races"][0]["track"], "kinds=world&total=10");
    ASSERT_EQ(board.size(), 1u) << board.dump(2) << output;
    EXPECT_NEAR(3600.0 - board[0]["score"].get<double>(), time, 0.001);
    auto storage = controller::SqliteStorage::OpenFile(dir.Path() / "console" / "splitslope.sqlite");
    ASSERT_TRUE(storage);
    EXPECT_TRUE(storage->QueuedHighScores().empty());
}

}  // namespace
}  // namespace online::testing
