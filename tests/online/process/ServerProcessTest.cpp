// The splitslope-online executable as it is deployed: started from the shipped
// configuration, stopped by SIGTERM after the request in flight, killed and
// started again without losing a confirmed run, and its log free of secrets.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "online/server/security/Secrets.h"
#include "tests/online/process/ServerProcess.h"
#include "tests/online/support/Runs.h"
#include "tests/online/support/TestServer.h"

namespace online::testing {
namespace {

const std::string c_gameData = std::string(SPLITSLOPE_SOURCE_DIR) + "/data";

// Both starts in a test pass the same folder, so the second process opens the database file the
// first one left behind. Port 0 lets the system choose a free port, so each start can get another
// address and it has to be read from Url() again.
std::vector<std::string> SqliteArgs(const testsupport::TempDir& dir) {
    return {"--db",        "sqlite:" + (dir.Path() / "online.sqlite").string(),
            "--listen",    "127.0.0.1:0",
            "--game-data", c_gameData};
}

// A raw connection to send a request in two halves.
class RawConnection {
  public:
    explicit RawConnection(const std::string& url) {
        const int port = std::stoi(url.substr(url.rfind(':') + 1));
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The ASSERT macros return from the function and cannot be used in a constructor, so the
        // outcome goes into a public flag that the test has to check.
        connected = connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        // Limits each recv to ten seconds. A server that stays silent then ends ReceiveAll with
        // whatever has arrived instead of hanging the test.
        timeval timeout{10, 0};
        setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    }
    ~RawConnection() { close(_fd); }
    void Send(const std::string& text) {
        // A partial write counts as a failure too. The assertion leaves only this method; the
        // calling test goes on.
        ASSERT_EQ(send(_fd, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
    }
    std::string ReceiveAll() {
        std::string text;
        char buffer[4096];
        ssize_t n;
        // Ends when the peer closes (0), on an error or timeout (-1), or once the end of the
        // headers and "stored" have both arrived. The whole text is searched after each read
        // because a marker may be split over two reads. A reply without "stored" is read until the
        // close or the timeout.
        while ((n = recv(_fd, buffer, sizeof(buffer), 0)) > 0) {
            text.append(buffer, static_cast<size_t>(n));
            if (text.find("\r\n\r\n") != std::string::npos && text.find("\"stored\"") != std::string::npos) {
                break;
            }
        }
        return text;
    }
    bool connected = false;

  private:
    int _fd = -1;
};

TEST(ServerProcess, SigtermLetsTheRequestInFlightFinishThenStops) {
    testsupport::TempDir dir("online-process");
    const std::filesystem::path log = dir.Path() / "server.log";
    ServerProcess server(SqliteArgs(dir), log);
    const std::string url = server.Url();
    ASSERT_FALSE(url.empty()) << server.Log();
    TestConsole console(url);
    console.Account("u1", "Ann");

    // Half a run is sent, then the server is told to stop.
    const std::string body = Runs::Submission("u1", Runs::Pinewood()).dump();
    RawConnection upload(url);
    ASSERT_TRUE(upload.connected);
    // Content-Length announces the whole body while only its first half follows, so the request
    // stays open. Both halves are cut at body.size() / 2: of 101 bytes, 50 go now and 51 later,
    // with none lost or sent twice.
    upload.Send(
        "POST /v1/scores HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nAuthorization: "
        "Bearer " +
        console.secret + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
        body.substr(0, body.size() / 2));
    std::this_thread::sleep_for(std::chrono::seconds(1));  // the server is reading the body by then
    server.Signal(SIGTERM);
    // Waits at most 100 times 20 ms, two seconds in all. Running out of time is no failure here;
    // the checks below decide.
    for (int i = 0; i < 100 && server.Log().find("stopping on SIGTERM") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // New requests are turned away meanwhile; the upload still finishes.
    OnlineHttp late(url);
    // This has to come before the second half is sent: while the upload is pending the process
    // must stay up, and it still answers a new connection with 503 rather than dropping it. Once
    // the upload is answered, the server may exit at any moment.
    const HttpReply refused = late.Get("/v1/health");
    EXPECT_EQ(refused.status, 503);
    EXPECT_EQ(refused.ErrorCode(), "shutting_down");
    upload.Send(body.substr(body.size() / 2));
    const std::string answer = upload.ReceiveAll();
    // With position 0, rfind matches only at the very start, so this checks the status line.
    EXPECT_EQ(answer.rfind("HTTP/1.1 201", 0), 0u) << answer;
    // Exit status 0 sets an orderly stop apart from a death by the signal itself.
    EXPECT_EQ(server.Wait(), 0) << server.Log();
    EXPECT_NE(server.Log().find("stopped"), std::string::npos);

    // The run is there after the restart.
    ServerProcess again(SqliteArgs(dir), dir.Path() / "restarted.log");
    OnlineHttp http(again.Url());
    // The secret was issued by the first process, so this client acts as the same console without
    // registering again.
    http.SetSecret(console.secret);
    const HttpReply board = http.Get("/v1/boards?level=Pinewood%20Run&version=1-6&kinds=world");
    ASSERT_EQ(board.status, 200) << board.body << again.Log();
    EXPECT_EQ(board.Json()["entries"].size(), 1u);
}

TEST(ServerProcess, NothingConfirmedIsLostWhenTheServerIsKilledAndNoSecretIsLogged) {
    testsupport::TempDir dir("online-process");
    const std::filesystem::path log = dir.Path() / "server.log";
    // Kept outside the block because the console that holds it is gone by the time of the restart
    // and the log check.
    std::string secret;
    const game::GhostData run = Runs::Pinewood();
    {
        ServerProcess server(SqliteArgs(dir), log);
        const std::string url = server.Url();
        ASSERT_FALSE(url.empty()) << server.Log();
        TestConsole console(url);
        secret = console.secret;
        for (int i = 0; i < 5; ++i) {
            const std::string uid = "bot-" + std::to_string(i);
            console.Account(uid, "Bot " + std::to_string(i));
            // Scores are 3600 minus the duration, so the runs of 150 to 154 seconds score 3450
            // down to 3446. Each has its own uid, which gives five entries rather than one
            // improved five times. The 201 is the confirmation that must hold after the kill.
            ASSERT_EQ(
                console.http.Post("/v1/scores", Runs::Submission(uid, Runs::Retimed(run, 150 + i))).status,
                201);
        }
        server.Signal(SIGKILL);  // no chance to close anything
        // The next server starts on the same database file only after this one has ended. The
        // status is ignored, since a killed process has no orderly one.
        server.Wait();
    }
    ServerProcess server(SqliteArgs(dir), dir.Path() / "restarted.log");
    OnlineHttp http(server.Url());
    http.SetSecret(secret);
    const HttpReply board = http.Get("/v1/boards?level=Pinewood%20Run&version=1-6&kinds=world&total=10");
    ASSERT_EQ(board.status, 200) << board.body << server.Log();
    ASSERT_EQ(board.Json()["entries"].size(), 5u);
    // The best score comes first: Bot 0 rode 150 seconds, the shortest time.
    EXPECT_EQ(board.Json()["entries"][0]["nicknames"][0], "Bot 0");
    std::stringstream first;
    first << std::ifstream(log).rdbuf();
    // Finding "registered" shows that the log was read and covers the registration. Without it, an
    // empty log would pass the secret check below.
    EXPECT_NE(first.str().find("registered"), std::string::npos) << first.str();
    EXPECT_EQ(first.str().find(secret), std::string::npos) << "the console secret was logged";
}

TEST(ServerProcess, TheShippedConfigurationStartsWithTheTracksOfTheGame) {
    testsupport::TempDir dir("online-process");
    std::ifstream shipped(std::string(SPLITSLOPE_SOURCE_DIR) + "/online/deploy/splitslope-online.json");
    nlohmann::json config = nlohmann::json::parse(shipped);
    // Its levels are the ones the game's data gives (regenerate with
    // `splitslope-online levels` after a track or its backup runs change).
    auto data = engine::DataFolder::Open(std::string(SPLITSLOPE_SOURCE_DIR) + "/data");
    std::string error, warnings;
    EXPECT_EQ(config["levels"], LevelRules::FromGameData(*data, error, warnings)->ToJson());
    EXPECT_EQ(warnings, "");

    // Run as deployed, with this test's own folder, port and key.
    const std::string key = Secrets::RandomHex(16);
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the server starts. The same holds for config.json below.
    std::ofstream(dir.Path() / "telemetry.key") << key << "\n";
    config["db"] = "sqlite:" + (dir.Path() / "online.sqlite").string();
    config["listen"] = "127.0.0.1:0";
    config["telemetry_api_key_file"] = (dir.Path() / "telemetry.key").string();
    std::ofstream(dir.Path() / "config.json") << config.dump(2);
    ServerProcess server({"--config", (dir.Path() / "config.json").string()}, dir.Path() / "server.log");
    OnlineHttp http(server.Url());
    const HttpReply health = http.Get("/v1/health");
    ASSERT_EQ(health.status, 200) << server.Log();
    EXPECT_EQ(health.Json()["levels"], config["levels"].size());  // every track of the game
    // The header carries the key without the newline that ends the key file.
    EXPECT_EQ(http.Post("/rest/matches", {{"matchdata", "{}"}}, {{"x-apikey", key}}).status, 201);
    // Checked after a request has used the key, so that the log covers its use as well as the
    // start.
    EXPECT_EQ(server.Log().find(key), std::string::npos) << "the telemetry key was logged";
    server.Signal(SIGTERM);
    EXPECT_EQ(server.Wait(), 0);
}

TEST(ServerProcess, BadStartsExitWithAReason) {
    testsupport::TempDir dir("online-process");
    const std::string db = "sqlite:" + (dir.Path() / "online.sqlite").string();
    {
        // A database from a newer server.
        std::string error;
        // Opening the storage creates the schema, and the extra row with version 99 then makes the
        // database look newer. The block closes the storage before the server opens the same file.
        std::unique_ptr<Storage> storage = Storage::Open(*DatabaseUrl::Parse(db, error), 1);
        storage->Db().Run(Database::Kind::Write, [](SqlConnection& c) {
            c.Exec("INSERT INTO schema_migrations (version, applied_at) VALUES (?, ?)", {99, 0});
        });
    }
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    // Status 2 goes with arguments or paths that cannot be used, status 1 with a well-formed start
    // whose database fails. The PostgreSQL case names port 1 and a two-second connect timeout to
    // keep the failure quick.
    const std::vector<Case> cases = {
        {{"--listen", "999.1.1.1:80"}, 2, "not an IPv4 address"},
        {{"--listen", "127.0.0.1:http"}, 2, "is not a port"},
        {{"--db", "mysql://x"}, 2, "unknown database"},
        {{"--frobnicate"}, 2, "unknown option"},
        {{"--config", (dir.Path() / "missing.json").string()}, 2, "cannot read the configuration"},
        {{"--game-data", (dir.Path() / "nowhere").string()}, 2, "no game data folder"},
        {{"--db", db, "--listen", "127.0.0.1:0", "--game-data", c_gameData},
         1,
         "newer than this server knows"},
        {{"--db", "postgresql://127.0.0.1:1/none?connect_timeout=2", "--listen", "127.0.0.1:0", "--game-data",
          c_gameData},
         1,
         "cannot connect to PostgreSQL"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case logs to its own file, so a message from one cannot satisfy the check of the
        // next.
        ServerProcess server(c.args, dir.Path() / ("run-" + std::to_string(n++) + ".log"));
        EXPECT_EQ(server.Wait(), c.status) << c.says;
        EXPECT_NE(server.Log().find(c.says), std::string::npos) << server.Log();
    }
}

}  // namespace
}  // namespace online::testing
