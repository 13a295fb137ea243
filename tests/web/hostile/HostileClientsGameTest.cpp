// A hostile tester's tour of the shipped game: `splitslope --headless --listen
// 127.0.0.1:0` with a fresh state folder, attacked over loopback only. Every
// loop is bounded in count and time.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "controller/storage/SqliteStorage.h"
#include "tests/support/RunningGame.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPhone.h"

namespace {

using namespace std::chrono_literals;
using controller::testing::Get;
using controller::testing::RawSocket;
using controller::testing::TestPhone;
using testsupport::RunningGame;
using testsupport::TempDir;
using Clock = std::chrono::steady_clock;

double MillisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The game serving phones, as a player starts it.
class HostileClientsGame : public ::testing::Test {
  protected:
    void SetUp() override { Launch(); }
    void Launch() {
        _game = std::make_unique<RunningGame>(std::vector<std::string>{
            "--headless", "--listen", "127.0.0.1:0", "--state-dir", (_state.Path() / "state").string()});
        _port = _game->WaitForPort();
        ASSERT_GT(_port, 0) << _game->Output();
        ASSERT_TRUE(_game->WaitFor("game running", 60s)) << "stops cleanly on SIGINT from here on";
    }
    // The last view the phone was shown within `quiet` of silence (bounded).
    static std::string LatestView(TestPhone& phone, std::chrono::milliseconds quiet = 400ms) {
        std::string view;
        for (int i = 0; i < 50; ++i) {
            const nlohmann::json message = phone.Receive(quiet);
            if (message.is_null()) {
                break;
            }
            if (message.contains("show_view_id")) {
                view = message["show_view_id"].get<std::string>();
            }
        }
        return view;
    }
    static std::string Join(TestPhone& phone, const std::string& nickname, const std::string& token = "") {
        phone.Hello(nickname, token);
        for (int i = 0; i < 20; ++i) {
            const nlohmann::json message = phone.Receive();
            if (message.is_null()) {
                break;
            }
            if (message.contains("welcome")) {
                return message["welcome"].value("token", std::string("joined"));
            }
        }
        return "";
    }

    TempDir _state{"hostile"};
    std::unique_ptr<RunningGame> _game;
    int _port = 0;
};

TEST_F(HostileClientsGame, FramesAnnouncingAGibibyteCostNoMemory) {
    ASSERT_TRUE(_game->WaitFor("Phones join at", 5s));
    std::this_thread::sleep_for(500ms);  // boot's own allocations settle
    const long before = _game->ResidentKiB();
    long highest = before;
    std::vector<std::unique_ptr<RawSocket>> sockets;
    for (int i = 0; i < 8; ++i) {
        sockets.push_back(std::make_unique<RawSocket>(_port));
        ASSERT_TRUE(sockets.back()->Write(RawSocket::UpgradeRequest(_port)));
        ASSERT_NE(sockets.back()->ReadUntil("\r\n\r\n").find(" 101 "), std::string::npos);
        sockets.back()->Write(RawSocket::FrameHeader(uint64_t{1} << 30));
    }
    // Each sends up to 4 MiB of its payload, for as long as the server takes it.
    const std::string chunk(64 * 1024, 'x');
    for (int round = 0; round < 64; ++round) {
        for (const auto& socket : sockets) {
            socket->Write(chunk);
        }
        highest = std::max(highest, _game->ResidentKiB());
    }
    for (const auto& socket : sockets) {
        EXPECT_NE(socket->ReadAll(2s).find(std::string("\x88\x02\x03\xf1", 4)), std::string::npos)
            << "closed with 1009";
    }
    EXPECT_LT(highest - before, 32 * 1024) << "KiB of growth while 8 sockets announced 1 GiB each";
    TestPhone phone(_port);
    EXPECT_FALSE(Join(phone, "After").empty());
}

TEST_F(HostileClientsGame, FortySilentSocketsDoNotKeepARealPhoneOut) {
    std::vector<std::unique_ptr<TestPhone>> silent;
    for (int i = 0; i < 40; ++i) {
        silent.push_back(std::make_unique<TestPhone>(_port));
    }
    const auto start = Clock::now();
    TestPhone phone(_port);
    ASSERT_TRUE(phone.IsConnected());
    EXPECT_FALSE(Join(phone, "Real").empty());
    EXPECT_LT(MillisSince(start), 1000.0);
}

TEST_F(HostileClientsGame, ThreeHundredHalfSentRequestsDoNotHoldThePage) {
    std::vector<std::unique_ptr<RawSocket>> slow;
    for (int i = 0; i < 300; ++i) {
        slow.push_back(std::make_unique<RawSocket>(_port));
        slow.back()->Write("GET /index.html HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
    }
    const auto start = Clock::now();
    const std::string page = Get(_port, "/");
    EXPECT_NE(page.find("200 OK"), std::string::npos);
    EXPECT_LT(MillisSince(start), 1000.0);
    TestPhone phone(_port);
    EXPECT_FALSE(Join(phone, "Page").empty());
    EXPECT_LT(MillisSince(start), 1000.0);
}

TEST_F(HostileClientsGame, RefusalsCarryAReason) {
    const std::string host = "127.0.0.1:" + std::to_string(_port);
    const std::string otherOrigin =
        controller::testing::RawHttp(_port, "GET /ws HTTP/1.1\r\nHost: " + host +
                                                "\r\nOrigin: http://evil.example\r\nUpgrade: websocket\r\n"
                                                "Connection: Upgrade\r\nSec-WebSocket-Version: 13\r\n"
                                                "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n");
    EXPECT_EQ(otherOrigin.rfind("HTTP/1.1 403", 0), 0u) << otherOrigin;
    TestPhone phone(_port);
    phone.SendText("{\"hello\": [1]}");
    ASSERT_TRUE(phone.WaitClosed());
    EXPECT_EQ(phone.CloseCode(), 1008);
    EXPECT_EQ(phone.CloseReason(), "invalid hello");
}

// The master's page reloads, then the whole game restarts: both times the
// account that was master leads again, although another phone was back first.
TEST_F(HostileClientsGame, TheMasterGetsItsRoleBackAfterAReloadAndARestart) {
    auto host = std::make_unique<TestPhone>(_port);
    const std::string hostToken = Join(*host, "Host");
    ASSERT_FALSE(hostToken.empty());
    auto friendPhone = std::make_unique<TestPhone>(_port);
    const std::string friendToken = Join(*friendPhone, "Friend");
    EXPECT_NE(LatestView(*host, 1500ms).find("master"), std::string::npos);
    EXPECT_EQ(LatestView(*friendPhone).find("master"), std::string::npos);

    host.reset();  // the page reloads
    std::this_thread::sleep_for(300ms);
    host = std::make_unique<TestPhone>(_port);
    ASSERT_EQ(Join(*host, "Host", hostToken), hostToken);
    EXPECT_NE(LatestView(*host, 1500ms).find("master"), std::string::npos);
    EXPECT_EQ(LatestView(*friendPhone).find("master"), std::string::npos);

    host.reset();
    friendPhone.reset();
    ASSERT_EQ(_game->Stop(20s), 0) << _game->Output();
    Launch();
    friendPhone = std::make_unique<TestPhone>(_port);  // back first
    ASSERT_EQ(Join(*friendPhone, "Friend", friendToken), friendToken);
    EXPECT_NE(LatestView(*friendPhone, 1500ms).find("master"), std::string::npos) << "leads meanwhile";
    host = std::make_unique<TestPhone>(_port);
    ASSERT_EQ(Join(*host, "Host", hostToken), hostToken);
    EXPECT_NE(LatestView(*host, 1500ms).find("master"), std::string::npos);
    EXPECT_EQ(LatestView(*friendPhone).find("master"), std::string::npos);
}

// Stopped with phones playing, a socket waiting for its hello, a request half
// sent and a frame half announced: a clean exit, nothing reported by the
// sanitizers when the game is built with them.
TEST_F(HostileClientsGame, StoppingWithOpenSocketsExitsCleanly) {
    TestPhone first(_port);
    TestPhone second(_port);
    ASSERT_FALSE(Join(first, "One").empty());
    ASSERT_FALSE(Join(second, "Two").empty());
    TestPhone waiting(_port);
    RawSocket halfRequest(_port);
    halfRequest.Write("GET / HTTP/1.1\r\nHo");
    RawSocket halfFrame(_port);
    halfFrame.Write(RawSocket::UpgradeRequest(_port));
    halfFrame.ReadUntil("\r\n\r\n");
    halfFrame.Write(RawSocket::FrameHeader(100).substr(0, 4));
    for (int i = 0; i < 100; ++i) {
        first.Press("button_left", i % 2 == 0);
    }
    const int status = _game->Stop(20s);
    const std::string output = _game->Output();
    EXPECT_EQ(status, 0) << output;
    for (const char* bad : {"AddressSanitizer", "runtime error", "LeakSanitizer", "terminate called"}) {
        EXPECT_EQ(output.find(bad), std::string::npos) << output;
    }
    EXPECT_TRUE(first.WaitClosed(2s));
}

std::string FileBytes(const std::filesystem::path& path) {
    if (!std::filesystem::is_regular_file(path)) {
        return "";
    }
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Storage that cannot be used never stops a run: every case, in a bots run and
// in a run serving phones; a newer file is left as it was.
TEST(HostileStorage, EveryUnusableStateFolderFallsBackToMemory) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> prepare;  // gets the state folder
        std::string mountScript;  // run first in a mount namespace of its own, "" for none
    };
    const auto newerSchema = [](const std::filesystem::path& dir) {
        std::filesystem::create_directories(dir);
        sqlite3* db = nullptr;
        sqlite3_open((dir / "splitslope.sqlite").c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE later (x); PRAGMA user_version = 9", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };
    const std::vector<Case> cases = {
        {"the state folder is a file",
         [](const std::filesystem::path& dir) { std::ofstream(dir) << "a file"; }, ""},
        {"the database path is a folder",
         [](const std::filesystem::path& dir) {
             std::filesystem::create_directories(dir / "splitslope.sqlite");
         },
         ""},
        {"a schema from a newer version", newerSchema, ""},
        {"a read-only mount",
         [](const std::filesystem::path& dir) {
             std::filesystem::create_directories(dir);
             controller::SqliteStorage::OpenFile(dir / "splitslope.sqlite");
         },
         "mount -o remount,ro,bind \"$D\" \"$D\""},
        {"a full disk", [](const std::filesystem::path& dir) { std::filesystem::create_directories(dir); },
         "mount -t tmpfs -o size=64k tmpfs \"$D\" && (dd if=/dev/zero of=\"$D/fill\" bs=4k count=64 "
         "2>/dev/null; true)"},
    };
    const bool namespaces = std::system("unshare -m true >/dev/null 2>&1") == 0;
    for (const Case& c : cases) {
        for (const char* runKind : {"--frames 60 --bots 1", "--frames 60 --listen 127.0.0.1:0"}) {
            if (!c.mountScript.empty() && !namespaces) {
                continue;
            }
            TempDir temp("hostile-storage");
            const std::filesystem::path dir = temp.Path() / "state";
            c.prepare(dir);
            const std::string bytes = FileBytes(dir / "splitslope.sqlite");
            std::string command = std::string("'") + SPLITSLOPE_BINARY_DIR + "/splitslope' --headless " +
                                  runKind + " --state-dir '" + dir.string() + "' 2>&1";
            if (!c.mountScript.empty()) {
                // A private mount namespace: the mounts vanish with the run.
                command = "D='" + dir.string() + "' unshare -m --propagation private sh -c '" +
                          "mount --bind \"$D\" \"$D\" 2>/dev/null; " + c.mountScript +
                          " && exec \"$0\" \"$@\"' " + std::string(SPLITSLOPE_BINARY_DIR) +
                          "/splitslope --headless " + runKind + " --state-dir " + dir.string() + " 2>&1";
            }
            FILE* pipe = popen(command.c_str(), "r");
            ASSERT_NE(pipe, nullptr);
            std::string output;
            char buffer[4096];
            size_t got = 0;
            while ((got = fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
                output.append(buffer, got);
            }
            const int status = pclose(pipe);
            const std::string what = std::string(c.what) + " (" + runKind + ")";
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << what << "\n" << output;
            size_t warnings = 0;
            for (size_t at = output.find("Storage runs in memory"); at != std::string::npos;
                 at = output.find("Storage runs in memory", at + 1)) {
                ++warnings;
            }
            EXPECT_EQ(warnings, 1u) << what << "\n" << output;
            EXPECT_EQ(output.find("could not start"), std::string::npos) << what;
            EXPECT_EQ(FileBytes(dir / "splitslope.sqlite"), bytes) << what << ": the file is left as it was";
        }
    }
}

}  // namespace
