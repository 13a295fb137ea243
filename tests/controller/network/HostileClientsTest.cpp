// The phone server against clients that hold what they can: sockets that never
// say hello, requests that never end, a server stopped with all of it open.
// Loopback only; every loop is bounded in count and time.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "controller/network/ConnectionBudget.h"
#include "tests/controller/network/ServiceFixture.h"

namespace controller {
namespace {

using namespace std::chrono_literals;
using controller::testing::Get;
using controller::testing::Heard;
using controller::testing::NetworkServiceTest;
using controller::testing::RawSocket;
using controller::testing::TestPhone;
using Clock = std::chrono::steady_clock;

double MillisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

TEST(ConnectionBudgetTest, ANewcomerOverACapClosesTheOldestOverIt) {
    struct Step {
        uint64_t id;
        const char* address;
        std::vector<uint64_t> closed;
    };
    ConnectionBudget budget(4, 2);  // four in all, two per address
    const std::vector<Step> steps = {
        {1, "a", {}},  {2, "a", {}}, {3, "a", {1}},  // a's oldest goes
        {4, "b", {}},  {5, "c", {}}, {6, "d", {2}},  // the oldest of all goes
        {7, "d", {3}},                               // d has room; all over the cap
    };
    for (const Step& step : steps) {
        EXPECT_EQ(budget.Admit(step.id, step.address), step.closed) << "connection " << step.id;
        EXPECT_LE(budget.Count(), 4u);
        EXPECT_LE(budget.CountFrom(step.address), 2u);
    }
    EXPECT_TRUE(budget.Release(4));
    EXPECT_FALSE(budget.Release(1)) << "already closed";
    EXPECT_EQ(budget.Admit(8, "e"), std::vector<uint64_t>{});
}

TEST_F(NetworkServiceTest, SilentSocketsNeverHoldTheSlots) {
    engine::LogCapture log;
    std::vector<std::unique_ptr<TestPhone>> silent;
    for (int i = 0; i < 12; ++i) {
        silent.push_back(std::make_unique<TestPhone>(_port));
        ASSERT_TRUE(silent.back()->IsConnected());
    }
    // A real phone still joins at once, from the same address as all of them.
    const auto start = Clock::now();
    TestPhone phone(_port);
    ASSERT_TRUE(Join(phone, "Real").is_object());
    EXPECT_LT(MillisSince(start), 1000.0);

    int closed = 0;
    for (const auto& socket : silent) {
        if (socket->WaitClosed(100ms)) {
            ++closed;
            EXPECT_EQ(socket->CloseCode(), 1008);
            EXPECT_EQ(socket->CloseReason(), "too many connections are waiting");
        }
    }
    EXPECT_EQ(closed, 12 - _settings.maxWaitingPerAddress + 1) << "four may wait, the phone took a place";
    _service->Stop();
    EXPECT_LE(log.Count(engine::LogLevel::Warning), 3u) << "summarised, not one line per socket";
}

TEST_F(NetworkServiceTest, ASocketWithoutAHelloIsClosedInTime) {
    _settings.helloTimeout = 300ms;
    StartService();
    TestPhone silent(_port);
    ASSERT_TRUE(silent.IsConnected());
    const auto start = Clock::now();
    ASSERT_TRUE(silent.WaitClosed(3s));
    EXPECT_GE(MillisSince(start), 200.0);
    EXPECT_EQ(silent.CloseCode(), 1008);
    EXPECT_EQ(silent.CloseReason(), "no hello within 0.3 s");
    TestPhone talker(_port);  // a phone that says hello stays
    ASSERT_TRUE(Join(talker, "Tal").is_object());
    EXPECT_FALSE(talker.WaitClosed(600ms));
}

TEST_F(NetworkServiceTest, HalfSentRequestsTimeOutAndNeverLockOutThePage) {
    _settings.requestTimeout = 400ms;
    StartService();
    std::vector<std::unique_ptr<RawSocket>> slow;
    for (int i = 0; i < 300; ++i) {
        slow.push_back(std::make_unique<RawSocket>(_port));
        slow.back()->Write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
    }
    const auto start = Clock::now();
    EXPECT_NE(Get(_port, "/").find("200 OK"), std::string::npos);
    EXPECT_LT(MillisSince(start), 1000.0);
    TestPhone phone(_port);
    EXPECT_TRUE(Join(phone, "Pat").is_object());

    // The last of them is still held or already closed for good; either way it
    // is gone once its time is up.
    const auto waited = Clock::now();
    EXPECT_EQ(slow.back()->ReadAll(3s), "");
    EXPECT_LT(MillisSince(waited), 2000.0);
}

// Stopping with every kind of connection open: each joined phone is reported
// gone, every socket hears why, and nothing of the server logs afterwards.
TEST_F(NetworkServiceTest, StoppingWithOpenSocketsIsCleanAndSilent) {
    engine::LogCapture log;
    TestPhone first(_port);
    TestPhone second(_port);
    Join(first, "One");
    Join(second, "Two");
    TestPhone waiting(_port);
    RawSocket halfRequest(_port);
    halfRequest.Write("GET /index.html HTTP/1.1\r\nHo");
    RawSocket halfFrame(_port);
    halfFrame.Write(RawSocket::UpgradeRequest(_port));
    halfFrame.ReadUntil("\r\n\r\n");
    halfFrame.Write(std::string(RawSocket::FrameHeader(40)).substr(0, 5));
    for (int i = 0; i < 50; ++i) {
        first.Press("button_left", i % 2 == 0);
    }
    ASSERT_GE(HeardAtLeast(3).size(), 3u);

    _service->Stop();
    _service->DispatchPendingEvents();
    const size_t linesAtStop = log.Entries().size();
    int disconnects = 0;
    for (const Heard& heard : _heard) {
        disconnects += heard.kind == Heard::Kind::Disconnect ? 1 : 0;
    }
    EXPECT_EQ(disconnects, 2);
    for (TestPhone* phone : {&first, &second, &waiting}) {
        ASSERT_TRUE(phone->WaitClosed(1s));
        EXPECT_EQ(phone->CloseCode(), 1001);
        EXPECT_EQ(phone->CloseReason(), "the game is closing");
    }
    EXPECT_EQ(halfRequest.ReadAll(1s), "");
    _service.reset();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(log.Entries().size(), linesAtStop) << "nothing logged after the server stopped";
}

}  // namespace
}  // namespace controller
