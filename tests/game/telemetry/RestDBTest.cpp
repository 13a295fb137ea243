// Posting match records to a local stand-in of the telemetry database: the request, the pinned
// certificate, error answers and a server that never answers.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Log.h"
#include "game/telemetry/RestDB.h"
#include "game/telemetry/TrackedData.h"
#include "tests/support/HttpStandIn.h"

namespace game {
namespace {

using namespace std::chrono_literals;
using testsupport::HttpStandIn;
using testsupport::TestCertificate;

// Twenty-four hexadecimal digits. The test below searches every captured log line for this exact
// text, so it must stay something no ordinary message could contain.
constexpr const char* c_key = "0123456789abcdef01234567";

TEST(RestDB, PostsTheRecordWithItsHeadersOnALowPriorityThreadAndLogsTheAnswer) {
    HttpStandIn server;
    // Declared after the server and before the database: locals go in reverse order, so the
    // database ends first while the capture and the server still exist.
    engine::LogCapture log;
    TrackedData record;
    record.playerUuid = "uid-1";
    RestDB database(server.Url("/rest/matches"), c_key);
    ASSERT_TRUE(database.Post(record));
    // Post only starts the work. Until WaitIdle returns, neither the request list nor the log is
    // complete.
    ASSERT_TRUE(database.Threads().WaitIdle(10s));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const HttpStandIn::Request& r = requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.target, "/rest/matches");
    EXPECT_EQ(r.Header("accept"), "application/json");
    EXPECT_EQ(r.Header("content-type"), "application/json");
    EXPECT_EQ(r.Header("cache-control"), "no-cache");
    EXPECT_EQ(r.Header("x-apikey"), c_key);
    // The record is serialised a second time here, so ToJson must give the same text on each call
    // for an unchanged record.
    EXPECT_EQ(r.body, record.ToJson());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "[StatsDB] 201 Created"));
    for (const engine::LogEntry& entry : log.Entries()) {
        EXPECT_EQ(entry.text.find(c_key), std::string::npos) << "the key is never logged: " << entry.text;
    }
}

TEST(RestDB, AnErrorAnswerIsLoggedWithItsBodyAndNotRetried) {
    // The handler gives the same 401 to whatever arrives, so a retry would show up as a second
    // request in the count at the end.
    HttpStandIn server(HttpStandIn::Answering([](const HttpStandIn::Request&) {
        return HttpStandIn::Answer{401, R"({"error": "invalid_api_key"})"};
    }));
    engine::LogCapture log;
    RestDB database(server.Url("/rest/matches"), c_key);
    ASSERT_TRUE(database.Post(std::string(R"({"matchdata" : "{}"})")));
    ASSERT_TRUE(database.Threads().WaitIdle(10s));
    // One answer makes two log entries: the status line at Information and the body at Error.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "[StatsDB] 401 Unauthorized"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "invalid_api_key"));
    EXPECT_EQ(server.Requests().size(), 1u);
}

// The stand-in shows a self-signed certificate: trusted only when pinned, and then only that one.
TEST(RestDB, APinnedCertificateIsAcceptedExactlyWhenTheServerShowsIt) {
    const TestCertificate shown = TestCertificate::Make();
    const TestCertificate other = TestCertificate::Make();
    struct Case {
        const char* what;
        // nullopt selects the constructor without a pin, which is a different case from pinning a
        // wrong certificate.
        std::optional<std::string> pinned;
        bool accepted;
    };
    const Case cases[] = {
        {"the server's own certificate pinned", shown.certificatePem, true},
        {"another certificate for the same names pinned", other.certificatePem, false},
        {"no pin: the system's authorities do not know a self-signed one", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HttpStandIn server(HttpStandIn::Tls(shown));
        engine::LogCapture log;
        // Both branches yield a temporary that initialises the variable directly, so no copy or
        // move of a RestDB is needed.
        RestDB database = c.pinned ? RestDB(server.Url("/rest/matches"), c_key, *c.pinned)
                                   : RestDB(server.Url("/rest/matches"), c_key);
        // Post succeeds in the refused cases too, because the connection is tried later on its own
        // thread. The refusal shows in the request count and the missing 201 line.
        ASSERT_TRUE(database.Post(std::string(R"({"matchdata" : "{}"})")));
        ASSERT_TRUE(database.Threads().WaitIdle(10s));
        EXPECT_EQ(server.Requests().size(), c.accepted ? 1u : 0u);
        EXPECT_EQ(log.Contains("[StatsDB] 201 Created"), c.accepted);
    }
    engine::LogCapture log;
    // Text that is no certificate at all fails earlier: Post itself returns false, so there is
    // nothing to wait for.
    RestDB refused("https://127.0.0.1:1/rest/matches", c_key, std::string("not a certificate"));
    EXPECT_FALSE(refused.Post(std::string("{}")));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not a certificate"));
}

// A server that takes requests and never answers: posts time out, at most a few are on their
// way, later ones are dropped with a log line.
TEST(RestDB, ASilentServerNeverPilesThreadsUp) {
    HttpStandIn server(HttpStandIn::Silent());
    engine::LogCapture log;
    RestDBOptions options;
    // Far below the 10 s given to WaitIdle, yet long enough for the loop below to finish before
    // the first post times out and frees a place.
    options.timeoutMs = 400;
    RestDB database(server.Url("/rest/matches"), c_key, options);
    const int max = database.Threads().MaxInFlight();
    int started = 0;
    // Three more posts than there are places. With a limit of 4, for example, 7 are tried, 4 start
    // and 3 are dropped.
    for (int i = 0; i < max + 3; ++i) {
        started += database.Post(std::string(R"({"matchdata" : "{}"})")) ? 1 : 0;
    }
    EXPECT_EQ(started, max);
    EXPECT_LE(database.Threads().InFlight(), max);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[StatsDB] record dropped"));
    ASSERT_TRUE(database.Threads().WaitIdle(10s)) << "every post ends by its timeout";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no answer"));
    // The limit counts posts on their way, not posts made in total, so a timed-out post must give
    // its place back.
    EXPECT_TRUE(database.Post(std::string(R"({"matchdata" : "{}"})"))) << "room again once they ended";
    database.Threads().WaitIdle(10s);
}

}  // namespace
}  // namespace game
