// The network controller service end to end: real WebSocket phones (Beast's
// client) against the real server, with the test as the game's main loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>

#include "controller/network/AccountToken.h"
#include "tests/controller/network/ServiceFixture.h"

namespace controller {
namespace {

using namespace std::chrono_literals;
using controller::testing::Get;
using controller::testing::Heard;
using controller::testing::NetworkServiceTest;
using controller::testing::RawHttp;
using controller::testing::RawSocket;
using controller::testing::TestPhone;

TEST_F(NetworkServiceTest, ServesOnlyRegularFilesOfTheWebRoot) {
    const std::string index = Get(_port, "/");
    EXPECT_NE(index.find("200 OK"), std::string::npos);
    EXPECT_NE(index.find("<p>controller</p>"), std::string::npos);
    EXPECT_NE(index.find("text/html"), std::string::npos);
    EXPECT_NE(Get(_port, "/css/page.css").find("body{}"), std::string::npos);

    // The paths go out exactly as written, since no client tidies them first. %2e is an encoded
    // dot and %2f an encoded slash, so those two forms climb out only if the server decodes before
    // it checks. The others are a directory, names that don't exist, and the WebSocket path asked
    // for without an upgrade.
    for (const char* path : {"/../secret.txt", "/%2e%2e/secret.txt", "/css/../../secret.txt", "/css",
                             "/..%2fsecret.txt", "/missing.html", "/.hidden", "/ws"}) {
        const std::string response = Get(_port, path);
        EXPECT_EQ(response.find("outside"), std::string::npos) << path;
        EXPECT_EQ(response.find("200 OK"), std::string::npos) << path;
    }
    const std::string post = RawHttp(
        _port, "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    EXPECT_NE(post.find("405"), std::string::npos);
}

TEST_F(NetworkServiceTest, AccountTokenMakesAReconnectingPhoneTheSamePlayer) {
    engine::LogCapture log;
    std::string token;
    {
        // The block ends the phone's life, and its destructor closes the connection; that is what
        // produces the Disconnect awaited below.
        TestPhone phone(_port);
        ASSERT_TRUE(phone.IsConnected());
        // Spaces and tabs around the name are trimmed, so the welcome and the game both get "Ann".
        const nlohmann::json welcome = Join(phone, "  Ann\t ");
        ASSERT_TRUE(welcome.is_object());
        token = welcome["token"].get<std::string>();
        EXPECT_TRUE(AccountToken::IsWellFormed(token));
        EXPECT_EQ(welcome["nickname"], "Ann");
        ASSERT_EQ(HeardAtLeast(1).size(), 1u);
        EXPECT_EQ(_heard[0].kind, Heard::Kind::Connect);
        EXPECT_EQ(_heard[0].nickname, "Ann");
        // The uuid follows from the token alone, so a phone that presents the same token later
        // gets the same uuid without any other proof.
        EXPECT_EQ(_heard[0].uuid, AccountToken::DeriveUuid(token));
        EXPECT_EQ(welcome["device_id"], _heard[0].deviceId);
        EXPECT_EQ(_service->GetMasterControllerDeviceId(), _heard[0].deviceId);
    }
    ASSERT_EQ(HeardAtLeast(2).size(), 2u);
    EXPECT_EQ(_heard[1].kind, Heard::Kind::Disconnect);
    EXPECT_FALSE(_service->GetMasterControllerDeviceId());

    TestPhone again(_port);
    EXPECT_EQ(Join(again, "Ann", token)["token"], token);
    TestPhone guest(_port);
    EXPECT_FALSE(Join(guest, "", "", false).contains("token"));

    // Four in total: Ann's connect and disconnect, then the connects of her second page and of the
    // guest.
    ASSERT_EQ(HeardAtLeast(4).size(), 4u);
    EXPECT_EQ(_heard[2].uuid, _heard[0].uuid);
    EXPECT_NE(_heard[2].deviceId, _heard[0].deviceId) << "every connection gets a new device id";
    EXPECT_EQ(_heard[3].uuid, "") << "a page without storage plays as a guest";
    EXPECT_FALSE(_heard[3].nickname.empty());
    EXPECT_EQ(_service->GetMasterControllerDeviceId(), _heard[2].deviceId) << "the earliest still present";
    EXPECT_TRUE(_service->GetStorage().FindAccount(_heard[0].uuid)) << "accounts are shared with the storage";
    // The token is all a phone needs to be this player, so it must not appear in any log text, on
    // joining or on rejoining.
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.text.find(token), std::string::npos) << "token logged: " << entry.text;
    }
}

TEST_F(NetworkServiceTest, MalformedTokenGetsAFreshAccount) {
    TestPhone phone(_port);
    // A bad token is not an error for the phone: it is welcomed with a new, well-formed token, and
    // its uuid comes from that one, not from the text it sent.
    const std::string token = Join(phone, "Bo", "not-a-token")["token"].get<std::string>();
    EXPECT_TRUE(AccountToken::IsWellFormed(token));
    ASSERT_EQ(HeardAtLeast(1).size(), 1u);
    EXPECT_EQ(_heard[0].uuid, AccountToken::DeriveUuid(token));
}

TEST_F(NetworkServiceTest, TheSameAccountOnANewPageReplacesTheOldOne) {
    {
        TestPhone first(_port);
        const std::string token = Join(first, "Cy")["token"].get<std::string>();
        TestPhone second(_port);
        Join(second, "Cy", token);
        // The old page is told why before its connection closes.
        EXPECT_EQ(first.Receive(), nlohmann::json::parse(R"({"replaced":true})"));
        EXPECT_TRUE(first.WaitClosed());
        first.Press("button_jump", true);  // too late: nobody listens to the old page
        second.Press("button_trick", true);
        // Connect, Disconnect, Connect and Message. A press from the old page would be heard as
        // well and break this count or the element checked below.
        ASSERT_EQ(HeardAtLeast(4).size(), 4u);
    }
    _service->Stop();  // every close handler has run and reported
    _service->DispatchPendingEvents();
    // HeardAtLeast(5) would return at the fifth event and could miss a sixth that comes later.
    // After Stop nothing more can arrive, so a single dispatch gives the final count.
    ASSERT_EQ(_heard.size(), 5u) << "the old page's close is not a second disconnect";
    EXPECT_EQ(_heard[0].kind, Heard::Kind::Connect);
    EXPECT_EQ(_heard[1].kind, Heard::Kind::Disconnect);
    // The game sees the old device leave before the new one connects, so the same account is never
    // present twice.
    EXPECT_EQ(_heard[1].deviceId, _heard[0].deviceId);
    EXPECT_EQ(_heard[2].kind, Heard::Kind::Connect);
    EXPECT_EQ(_heard[2].uuid, _heard[0].uuid);
    EXPECT_EQ(_heard[3].kind, Heard::Kind::Message);
    EXPECT_EQ(_heard[3].data["element"], "button_trick");
    EXPECT_EQ(_heard[4].kind, Heard::Kind::Disconnect);
    EXPECT_EQ(_heard[4].deviceId, _heard[2].deviceId);
}

TEST_F(NetworkServiceTest, GameMessagesReachOnlyThatPhone) {
    TestPhone first(_port);
    TestPhone second(_port);
    Join(first, "A");
    Join(second, "B");
    ASSERT_EQ(HeardAtLeast(2).size(), 2u);
    // Finds B by nickname instead of relying on the order in which the two connects were reported.
    const int secondId = _heard[0].nickname == "B" ? _heard[0].deviceId : _heard[1].deviceId;
    _service->Message(secondId, {{"show_view_id", "view-1 green"}});
    EXPECT_EQ(second.Receive(), nlohmann::json::parse(R"({"show_view_id":"view-1 green"})"));
    // The ping is a marker: a message wrongly sent to the first phone would be read before its
    // pong. This proves that nothing came without waiting for a timeout.
    first.Send({{"ping", 7}});
    EXPECT_EQ(first.Receive(), nlohmann::json::parse(R"({"pong":7})")) << "nothing else came before";
}

TEST_F(NetworkServiceTest, RefusesUpgradesFromOtherOrigins) {
    engine::LogCapture log;
    const std::string port = std::to_string(_port);
    // An origin is scheme, host and port together, and each entry breaks it differently: none
    // sent, another host, the opaque "null", https instead of http, and another port.
    for (const std::string& origin : {std::string(), "http://evil.example:" + port, std::string("null"),
                                      "https://127.0.0.1:" + port, std::string("http://127.0.0.1:1")}) {
        TestPhone phone(_port, origin);
        EXPECT_FALSE(phone.IsConnected()) << origin;
    }
    {
        // Shows that the refusals above were due to the origin and did not stop the server from
        // taking its own page.
        TestPhone own(_port);
        Join(own, "Di");
        ASSERT_EQ(HeardAtLeast(1).size(), 1u);
        EXPECT_EQ(_heard[0].nickname, "Di");
    }
    _service->Stop();  // the server threads are done logging
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "another origin"));
}

TEST_F(NetworkServiceTest, DropsMalformedAndUnknownMessagesWithSummarisedWarnings) {
    engine::LogCapture log;
    TestPhone phone(_port);
    phone.Press("button_jump", true);  // before the hello: not a player yet
    Join(phone, "Ed");
    for (const std::string& text :
         {std::string("[1,2]"), std::string(R"({"element":"button_selfdestruct","data":{"pressed":true}})"),
          std::string(R"({"element":"button_jump","data":{"pressed":"yes"}})"),
          std::string(R"({"element":"button_jump"})"), std::string("{not json")}) {
        phone.SendText(text);
    }
    phone.SendBinary(R"({"element":"button_jump","data":{"pressed":true}})");
    phone.Press("button_trick", false);  // in order after all of the above

    ASSERT_EQ(HeardAtLeast(2).size(), 2u);
    EXPECT_EQ(_heard[0].kind, Heard::Kind::Connect);
    EXPECT_EQ(_heard[1].kind, Heard::Kind::Message);
    EXPECT_EQ(_heard[1].data,
              nlohmann::json::parse(R"({"element":"button_trick","data":{"pressed":false}})"));
    _service->Stop();  // the server's threads are done logging
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "before the hello"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Bad messages from device 1: 5 more"))
        << "one line for the first of a burst, one with the count of the rest";
    EXPECT_LE(log.Count(engine::LogLevel::Warning), 3u);
}

// What ends a connection, and the close code and reason its page is given.
TEST_F(NetworkServiceTest, OversizedFramesInvalidTextAndBadHellosCloseWithAReason) {
    struct Case {
        const char* what;
        bool helloFirst;
        std::string text;
        int code;
        std::string reason;
    };
    const std::string big = R"({"element":"button_jump","pad":")" + std::string(2000, 'x') + "\"}";
    const std::string bigHello = R"({"hello":{"nickname":")" + std::string(2000, 'x') + "\"}}";
    const std::vector<Case> cases = {
        {"an oversized message", true, big, 1009, ""},
        {"an oversized hello", false, bigHello, 1009, ""},
        {"text that is not UTF-8", true, "\xff\xfe", 1007, ""},
        {"a hello that is not UTF-8", false, "{\"hello\":{\"nickname\":\"\xff\"}}", 1007, ""},
        {"a hello that is not JSON", false, "{hello", 1008, "invalid hello"},
        {"a hello that is not an object", false, R"({"hello":"Ann"})", 1008, "invalid hello"},
    };
    for (const Case& c : cases) {
        TestPhone phone(_port);
        if (c.helloFirst) {
            ASSERT_TRUE(Join(phone, "Fay").is_object()) << c.what;
        }
        phone.SendText(c.text);
        ASSERT_TRUE(phone.WaitClosed()) << c.what;
        EXPECT_EQ(phone.CloseCode(), c.code) << c.what;
        EXPECT_EQ(phone.CloseReason(), c.reason) << c.what;
    }
    _service->Stop();
    _service->DispatchPendingEvents();
    for (const Heard& heard : _heard) {
        EXPECT_NE(heard.kind, Heard::Kind::Message) << "nothing of it reached the game";
    }
}

// The announced length decides: the server answers 1009 while the payload of a
// frame announcing a gibibyte has barely begun.
TEST_F(NetworkServiceTest, AFrameAnnouncingTooMuchIsRefusedBeforeItsPayload) {
    RawSocket socket(_port);
    ASSERT_TRUE(socket.Write(RawSocket::UpgradeRequest(_port)));
    ASSERT_NE(socket.ReadUntil("\r\n\r\n").find("101"), std::string::npos);
    socket.Write(RawSocket::FrameHeader(uint64_t{1} << 30) + std::string(4096, 'x'));
    const std::string answer = socket.ReadAll();
    EXPECT_NE(answer.find(std::string("\x88\x02\x03\xf1", 4)), std::string::npos) << "close frame 1009";
}

TEST_F(NetworkServiceTest, FloodIsCappedWithOneLogLinePerBurst) {
    engine::LogCapture log;
    {
        TestPhone phone(_port);
        Join(phone, "Flo");
        for (int i = 0; i < 400; ++i) {
            phone.Press("button_left", i % 2 == 0);
        }
    }
    // The close is read after every message, so the disconnect ends the flood.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // How many messages get through is not known beforehand, so each pass waits for just one more
    // event until the last is the disconnect.
    while ((_heard.empty() || _heard.back().kind != Heard::Kind::Disconnect) &&
           std::chrono::steady_clock::now() < deadline) {
        HeardAtLeast(_heard.size() + 1);
    }
    ASSERT_EQ(_heard.back().kind, Heard::Kind::Disconnect);
    // Takes off the Connect and the Disconnect.
    const size_t messages = _heard.size() - 2;
    // The burst of 50 (the hello took one) plus what refilled while sending.
    EXPECT_GE(messages, 40u);
    // At 50 a second, reaching 200 would take about three seconds of refill, so well over half of
    // the 400 presses must have been dropped.
    EXPECT_LT(messages, 200u);
    size_t lines = 0;
    for (const auto& entry : log.Entries()) {
        lines += entry.text.find("Too many messages") != std::string::npos ? 1 : 0;
    }
    EXPECT_GE(lines, 1u);
    // With 60 messages let through, for example, at most 60 / 10 + 1 = 7 lines are allowed,
    // although some 340 were dropped.
    EXPECT_LE(lines, messages / 10 + 1) << "one line per burst, not per message";
}

TEST_F(NetworkServiceTest, PhonesBeyondThePlayersSlotsAreToldTheGameIsFull) {
    TestPhone early(_port);  // upgraded while there was room, says hello too late
    std::vector<std::unique_ptr<TestPhone>> phones;
    for (int i = 0; i < 4; ++i) {  // the slots are 4
        phones.push_back(std::make_unique<TestPhone>(_port));
        ASSERT_TRUE(Join(*phones.back(), "P" + std::to_string(i)).is_object());
    }
    TestPhone late(_port);
    EXPECT_FALSE(late.IsConnected());
    const std::string refused = RawHttp(_port, RawSocket::UpgradeRequest(_port));
    EXPECT_EQ(refused.rfind("HTTP/1.1 503", 0), 0u) << refused;
    EXPECT_NE(refused.find("the game is full"), std::string::npos);
    const std::string asked = Get(_port, "/ws");  // where the page asks why
    EXPECT_NE(asked.find("503"), std::string::npos);
    EXPECT_NE(asked.find("the game is full"), std::string::npos);

    early.Hello("Eve");
    ASSERT_TRUE(early.WaitClosed());
    EXPECT_EQ(early.CloseCode(), 1013);
    EXPECT_EQ(early.CloseReason(), "the game is full");

    phones.pop_back();  // a slot comes free
    ASSERT_EQ(HeardAtLeast(5).size(), 5u);
    TestPhone next(_port);
    EXPECT_TRUE(Join(next, "Next").is_object());
}

TEST_F(NetworkServiceTest, APortInUseIsAnErrorNotASilentStart) {
    engine::LogCapture log;
    NetworkServerSettings settings;
    // The fixture's own server already holds this port.
    settings.listen = *ListenAddress::Parse("127.0.0.1:" + std::to_string(_port));
    settings.webRoot = _root / "www";
    NetworkService second(SqliteStorage::OpenInMemory(), ServiceSettings{}, settings);
    EXPECT_FALSE(second.Start());
    EXPECT_FALSE(second.IsRunning());
    EXPECT_EQ(second.Port(), 0);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Could not listen on 127.0.0.1:" + std::to_string(_port)));
    second.DispatchPendingEvents();
    EXPECT_FALSE(second.IsReady()) << "not ready without a server";
}

// Each press goes to the game and the game's answer comes back. With Nagle's
// algorithm left on, every answer waited for the phone's delayed ACK (~40 ms).
TEST_F(NetworkServiceTest, PressAndAnswerRoundTripIsNotHeldBack) {
    TestPhone phone(_port);
    Join(phone, "Gus");
    ASSERT_EQ(HeardAtLeast(1).size(), 1u);
    // Runs in addition to the fixture's handler. It is added before the thread starts, since that
    // thread then does all the dispatching.
    _subs.push_back(_service->OnMessage.Subscribe([this](int id, const nlohmann::json& data) {
        _service->Message(id, {{"show_view_id", data["data"]["pressed"].get<bool>() ? "view-5" : "view-1"}});
    }));
    std::atomic<bool> stop = false;
    // From here to the join, this thread alone dispatches and touches _heard. No ASSERT may stand
    // in between: it would return early and destroy a thread that is still joinable, which ends
    // the process.
    std::thread mainLoop([&] {
        while (!stop) {
            _service->DispatchPendingEvents();
            std::this_thread::sleep_for(100us);
        }
    });
    std::vector<double> millis;
    for (int i = 0; i < 15; ++i) {
        const auto sent = std::chrono::steady_clock::now();
        phone.Press("button_jump", i % 2 == 0);
        const nlohmann::json answer = phone.Receive();
        millis.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
        EXPECT_EQ(answer["show_view_id"], i % 2 == 0 ? "view-5" : "view-1");
    }
    stop = true;
    mainLoop.join();
    std::sort(millis.begin(), millis.end());
    // Index 7 of 15 sorted times, so up to seven slow rounds on a busy machine don't matter, while
    // a delay of about 40 ms on every answer would still fail.
    EXPECT_LT(millis[millis.size() / 2], 20.0) << "median round trip in ms";
}

}  // namespace
}  // namespace controller
