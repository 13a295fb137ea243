/*
 * Runs a real NetworkServer on the loopback interface and talks to it over plain HTTP and with
 * TestPhone clients. A phone connects, says hello, gets a welcome and may then send controls; the
 * server turns this into connect, message and disconnect events, which the tests collect through
 * Events. What the phone receives and what the game side would see are checked separately. The
 * remaining tests push at the limits: foreign origins, bad messages, floods and too many
 * connections.
 */
#include "controller/network/NetworkServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "controller/network/AccountToken.h"
#include "engine/core/Log.h"
#include "tests/controller/network/TestPhone.h"

namespace controller {
namespace {

using controller::testing::Get;
using controller::testing::RawHttp;
using controller::testing::TestPhone;
using Kind = NetworkServerEvent::Kind;

// Each test gets its own web root and its own server, so files, ports and events do not carry over
// from one test to the next.
class NetworkServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _root = std::filesystem::temp_directory_path() /
                ("splitslope-webroot-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_root / "www" / "css");
        std::ofstream(_root / "www" / "index.html") << "<p>controller</p>";
        std::ofstream(_root / "www" / "css" / "page.css") << "body{}";
        // Lies next to www, not in it, and its text "outside" is what the path test searches for
        // in the responses.
        std::ofstream(_root / "secret.txt") << "outside";
        NetworkServerSettings settings;
        // Port 0 lets the system pick a free port, which Port() tells after Start. Tests can then
        // run side by side without fighting over a number.
        settings.listen = *ListenAddress::Parse("127.0.0.1:0");
        settings.webRoot = _root / "www";
        // These small limits are part of the tests: the flood test counts on 50 and 50, the
        // connection test on 4. The size limit for messages stays at its default.
        settings.maxMessagesPerSecond = 50;
        settings.messageBurst = 50;
        settings.maxConnections = 4;
        _server = std::make_unique<NetworkServer>(settings);
        ASSERT_TRUE(_server->Start());
        _port = _server->Port();
        ASSERT_GT(_port, 0);
    }
    void TearDown() override {
        // The server goes first, so that it has stopped before its web root is deleted.
        _server.reset();
        std::filesystem::remove_all(_root);
    }

    // Waits until `count` events arrived (or 3 s passed) and returns them all.
    std::vector<NetworkServerEvent> Events(size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        // Drains the queue at least once, so Events(0) works without waiting. The result of
        // WaitForEvents is thrown away by the comma: a wait of 50 ms without an event just leads
        // to the next look at the count and the deadline.
        do {
            for (auto& event : _server->TakeEvents()) {
                _events.push_back(std::move(event));
            }
        } while (_events.size() < count && std::chrono::steady_clock::now() < deadline &&
                 (_server->WaitForEvents(std::chrono::milliseconds(50)), true));
        // Returns a copy of everything since SetUp, so `count` is a running total: after
        // Events(1), Events(2) waits for one more. Fewer events come back if the time runs out,
        // which is why callers assert the size before they index.
        return _events;
    }
    // Lets the server threads finish what was sent, then returns everything.
    std::vector<NetworkServerEvent> SettledEvents() {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // The sleep is needed where a test expects that nothing more arrives; there is no event to
        // wait for then.
        return Events(0);
    }

    std::filesystem::path _root;
    std::unique_ptr<NetworkServer> _server;
    int _port = 0;
    std::vector<NetworkServerEvent> _events;
};

TEST_F(NetworkServerTest, ServesOnlyRegularFilesOfTheWebRoot) {
    const std::string index = Get(_port, "/");
    EXPECT_NE(index.find("200 OK"), std::string::npos);
    EXPECT_NE(index.find("<p>controller</p>"), std::string::npos);
    EXPECT_NE(index.find("text/html"), std::string::npos);
    EXPECT_NE(Get(_port, "/css/page.css").find("body{}"), std::string::npos);

    // Covers climbing paths as written and with %2e or %2f in place of the dot or slash, so the
    // check must hold after decoding too. "/css" exists but is a folder and must not be served or
    // listed with 200.
    for (const char* path : {"/../secret.txt", "/%2e%2e/secret.txt", "/css/../../secret.txt", "/css",
                             "/..%2fsecret.txt", "/missing.html", "/.hidden"}) {
        const std::string response = Get(_port, path);
        EXPECT_EQ(response.find("outside"), std::string::npos) << path;
        EXPECT_EQ(response.find("200 OK"), std::string::npos) << path;
    }
    // Only the method is wrong here; the path "/" was served above. The server must answer with
    // 405, Method Not Allowed.
    const std::string post = RawHttp(
        _port, "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    EXPECT_NE(post.find("405"), std::string::npos);
}

TEST_F(NetworkServerTest, AccountTokenMakesAReconnectingPhoneTheSamePlayer) {
    engine::LogCapture log;
    std::string token;
    std::string uuid;
    {
        // The phone lives only in this block. Its destruction closes the connection and brings the
        // Disconnect that is awaited below.
        TestPhone phone(_port);
        ASSERT_TRUE(phone.IsConnected());
        phone.Hello("  Ann\t ");
        const nlohmann::json welcome = phone.Receive()["welcome"];
        ASSERT_TRUE(welcome.is_object());
        token = welcome["token"].get<std::string>();
        EXPECT_TRUE(AccountToken::IsWellFormed(token));
        EXPECT_EQ(welcome["nickname"], "Ann");
        const auto events = Events(1);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, Kind::Connect);
        EXPECT_EQ(events[0].nickname, "Ann");
        uuid = events[0].uuid;
        // The game side gets the uuid derived from the token; the token itself goes back to the
        // phone alone.
        EXPECT_EQ(uuid, AccountToken::DeriveUuid(token));
    }
    // Waiting for the Disconnect before the phone returns fixes the order, so the later connects
    // land at indices 2 and 3.
    const auto afterClose = Events(2);
    ASSERT_EQ(afterClose.size(), 2u);
    EXPECT_EQ(afterClose[1].kind, Kind::Disconnect);

    TestPhone again(_port);
    again.Hello("Ann", token);
    // A well-formed token is handed back as it is, not replaced by a new one.
    EXPECT_EQ(again.Receive()["welcome"]["token"], token);
    TestPhone guest(_port);
    // The false marks a page that cannot keep a token, so none is sent to it. It gets no uuid
    // either, but the server still gives it a nickname in place of the empty one.
    guest.Hello("", "", false);
    const nlohmann::json guestWelcome = guest.Receive()["welcome"];
    EXPECT_FALSE(guestWelcome.contains("token"));

    const auto events = Events(4);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[2].uuid, uuid);
    EXPECT_NE(events[2].deviceId, events[0].deviceId) << "every connection gets a new device id";
    EXPECT_EQ(events[3].uuid, "") << "a page without storage plays as a guest";
    EXPECT_FALSE(events[3].nickname.empty());
    // Whoever presents the token plays as that account, so it must not show up in a log entry of
    // any level.
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.text.find(token), std::string::npos) << "token logged: " << entry.text;
    }
}

TEST_F(NetworkServerTest, MalformedTokenGetsAFreshAccount) {
    TestPhone phone(_port);
    // The phone is not turned away for a bad token; it joins as a new player and gets a usable
    // token to keep.
    phone.Hello("Bo", "not-a-token");
    const std::string token = phone.Receive()["welcome"]["token"].get<std::string>();
    EXPECT_TRUE(AccountToken::IsWellFormed(token));
    EXPECT_NE(token, "not-a-token");
}

TEST_F(NetworkServerTest, SendReachesOnlyThatPhone) {
    TestPhone first(_port);
    TestPhone second(_port);
    first.Hello("A");
    // Taking the welcome off the queue means that a later Receive sees only what Send delivered.
    // It also lets the first phone finish joining before the second says hello, so events[1]
    // belongs to the second.
    first.Receive();
    second.Hello("B");
    second.Receive();
    const auto events = Events(2);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(_server->Send(events[1].deviceId, R"({"show_view_id":"view-1"})"));
    EXPECT_EQ(second.Receive()["show_view_id"], "view-1");
    // A null result means that nothing came within the time given, here 100 ms.
    EXPECT_TRUE(first.Receive(std::chrono::milliseconds(100)).is_null());
    // No connection has this id, so Send reports false instead of failing loudly.
    EXPECT_FALSE(_server->Send(9999, "{}"));
}

TEST_F(NetworkServerTest, RefusesUpgradesFromOtherOrigins) {
    const std::string port = std::to_string(_port);
    const std::vector<std::string> origins = {"", "http://evil.example:" + port, "null",
                                              "https://127.0.0.1:" + port, "http://127.0.0.1:1"};
    for (const std::string& origin : origins) {
        TestPhone phone(_port, origin);
        // A refusal may show as a failed connection or as one that never answers a hello, and the
        // test accepts both.
        if (phone.IsConnected()) {
            phone.Hello("X");
            EXPECT_TRUE(phone.Receive(std::chrono::milliseconds(200)).is_null()) << origin;
        }
    }
    // Neither way may have produced a Connect, so the game never learns of these phones.
    EXPECT_TRUE(SettledEvents().empty());
}

TEST_F(NetworkServerTest, DropsOversizedMalformedAndUnknownMessages) {
    engine::LogCapture log;
    TestPhone phone(_port);
    phone.Press("button_jump", true);  // before the hello: not a player yet
    phone.Hello("C");
    phone.Receive();
    // Apart from its length this is a valid press with one extra field, so the size check must be
    // what drops it.
    const std::string big =
        R"({"element":"button_jump","data":{"pressed":true},"pad":")" + std::string(2000, 'x') + "\"}";
    for (const std::string& text :
         {big, std::string("{not json"), std::string("[1,2]"),
          std::string(R"({"element":"button_selfdestruct","data":{"pressed":true}})"),
          std::string(R"({"element":"button_jump","data":{"pressed":"yes"}})"),
          std::string(R"({"element":"button_jump"})"), std::string("\xff\xfe")}) {
        phone.SendText(text);
    }
    // Sent last on the same connection: its arrival shows that the phone was not cut off for the
    // bad messages and that the server has worked through them.
    phone.Press("button_trick", false);
    const auto events = SettledEvents();
    // One Connect and the final release. The press before the hello and the seven bad texts must
    // leave no event.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::Connect);
    EXPECT_EQ(events[1].kind, Kind::Message);
    EXPECT_EQ(events[1].data,
              nlohmann::json::parse(R"({"element":"button_trick","data":{"pressed":false}})"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "oversized"));
}

TEST_F(NetworkServerTest, FloodIsCappedWithOneLogLinePerBurst) {
    engine::LogCapture log;
    TestPhone phone(_port);
    phone.Hello("D");
    phone.Receive();
    // Pressed alternates, so the messages are not all alike and look like a real button being
    // hammered.
    for (int i = 0; i < 400; ++i) {
        phone.Press("button_left", i % 2 == 0);
    }
    const auto events = SettledEvents();
    // The burst of 50 (the hello took one) plus what refilled while sending.
    EXPECT_GE(events.size(), 40u);
    // The Connect and the 49 messages left in the burst make about 50 events. The bound leaves
    // room for some 70 refilled ones, which is about 1.4 s of sending at 50 per second.
    EXPECT_LT(events.size(), 120u);
    size_t lines = 0;
    for (const auto& entry : log.Entries()) {
        lines += entry.text.find("Too many messages") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1u);
}

TEST_F(NetworkServerTest, ConnectionsBeyondTheCapAreRefused) {
    // Holds the phones until the end, so none of them frees a place while the others connect.
    std::vector<std::unique_ptr<TestPhone>> phones;
    // Tries two more than the cap: with 4 allowed, 6 phones connect and exactly 4 must succeed.
    for (int i = 0; i < _server->Settings().maxConnections + 2; ++i) {
        phones.push_back(std::make_unique<TestPhone>(_port));
    }
    int connected = 0;
    for (const auto& phone : phones) {
        connected += phone->IsConnected() ? 1 : 0;
    }
    EXPECT_EQ(connected, _server->Settings().maxConnections);
}

}  // namespace
}  // namespace controller
