// Requests a console should never send, and the service's answer to each: a
// clear JSON error with its status, nothing stored, the database intact.
#include <gtest/gtest.h>

#include <cmath>

#include "game/services/Base64.h"
#include "game/services/RawDeflate.h"
#include "online/server/storage/Records.h"
#include "tests/online/support/Runs.h"
#include "tests/online/support/TestServer.h"

namespace online::testing {
namespace {

// Sends malformed, forged and oversized requests over HTTP to an in-process server on a SQLite
// database, then counts table rows to show what was stored. SetUp gives each test a fresh server
// with one registered console owning account u1, so expected counts start from one account and no
// runs. The first three tests walk tables of cases, each holding a request and the answer
// expected, and check the row counts after the loop. The last test replaces the server with one
// that has small rate limits, so its order of requests matters.
class HostileRequests : public ::testing::Test {
  protected:
    void SetUp() override {
        ServerConfig config = TestConfig(database.Url());
        // The /rest/matches cases send this key in x-apikey; the refused ones there leave it out
        // or send another.
        config.telemetryApiKey = "the-telemetry-key";
        server = StartServer(config);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use
        // a null server or console.
        ASSERT_TRUE(server);
        console = std::make_unique<TestConsole>(server->Url());
        console->Account("u1", "Ann");
    }

    // Reads through the server's own store, not its API, so a row that no endpoint shows would
    // still be counted. COUNT(*) returns one row even for an empty table, so at(0) has a value.
    // The name is joined into the statement because SQL cannot bind a table name; callers pass
    // literals.
    int64_t Count(const std::string& table) {
        return server->Store().Db().Run(Database::Kind::Read, [&](SqlConnection& c) {
            return c.Exec("SELECT COUNT(*) FROM " + table).Row().at(0).Int();
        });
    }

    // Members are destroyed in reverse order: the console first, then the server, and the database
    // last, so the server never outlives the database it has open.
    TestDatabase database{Backend::Sqlite};
    std::unique_ptr<OnlineServer> server;
    std::unique_ptr<TestConsole> console;
};

// Packs recording bytes as ghost text: deflated, then Base64. With compress false the Base64 stays
// valid and only the deflate step is missing, which is what the uncompressed case needs.
std::string Text(std::vector<uint8_t> bytes, bool compress = true) {
    return game::Base64::Encode(compress ? game::RawDeflate::Compress(bytes) : bytes);
}

// Swaps only the ghost text. Score, level and version still come from the intact run, so a refusal
// can only be due to the text.
nlohmann::json WithGhostText(const game::GhostData& run, const std::string& text) {
    nlohmann::json body = Runs::Submission("u1", run);
    body["data"]["ghostData"] = text;
    return body;
}

TEST_F(HostileRequests, CraftedRunsAreRefusedAndLeaveTheBoardEmpty) {
    const game::GhostData run = Runs::Pinewood();
    // Each call edits its own copy of the run, so changes do not add up from case to case. The
    // level name and version are then set to the real board's, so a ghost with another mapName is
    // refused as a mismatch (invalid_ghost) and not as an unknown level.
    auto changed = [&](auto change) {
        game::GhostData ghost = run;
        change(ghost);
        nlohmann::json body = Runs::Submission("u1", ghost);
        body["level_name"] = "Pinewood Run";
        body["level_version"] = "1-6";
        return body;
    };
    std::vector<uint8_t> truncated = run.GetBytes(false);
    // Cut before Text() compresses it: the Base64 and the deflate stream are both whole, and only
    // the recording inside ends 7 bytes early.
    truncated.resize(truncated.size() - 7);
    // The ghost is untouched and only the submitted score is 10 higher, so the two disagree.
    nlohmann::json otherScore = Runs::Submission("u1", run, Runs::ScoreOf(run) + 10);
    nlohmann::json extraMember = Runs::Submission("u1", run);
    extraMember["data"]["note"] = "hi";
    nlohmann::json unknownLevel = Runs::Submission("u1", run);
    unknownLevel["level_name"] = "Moon Base";
    nlohmann::json otherFormat = Runs::Submission("u1", run);
    otherFormat["level_version"] = "1-5";

    // No status here, since every case expects 422: the request is well formed, but its content is
    // not acceptable.
    struct Case {
        const char* what;
        nlohmann::json body;
        const char* code;
    };
    // Each entry breaks one rule. Taking 30 off the duration, for example, leaves header and score
    // agreeing with each other while the samples still run 30 s longer. The inflating stream is
    // one byte over the cap, all zeros, so it deflates to a small body and is refused for its
    // inflated size.
    const std::vector<Case> cases = {
        {"an interval of 1e-30 s (every sample at the start)",
         changed([](game::GhostData& g) { g.SetSnapshotRate(1e-30f); }), "invalid_ghost"},
        {"samples that cover a tenth of the run",
         changed([](game::GhostData& g) { g.SetSnapshotRate(g.SnapshotRate() / 10); }), "invalid_ghost"},
        {"a header and score faster than the samples",
         changed([](game::GhostData& g) { g.RecordingMetadata().duration -= 30; }), "invalid_ghost"},
        {"a score faster than the ghost", otherScore, "invalid_ghost"},
        {"3 samples", changed([](game::GhostData& g) { g.recordedData.resize(3); }), "invalid_ghost"},
        {"another track's ghost",
         changed([](game::GhostData& g) { g.RecordingMetadata().mapName = "Glacier Gully"; }),
         "invalid_ghost"},
        {"another track version", changed([](game::GhostData& g) { g.RecordingMetadata().mapVersion = 2; }),
         "invalid_ghost"},
        {"an older format", changed([](game::GhostData& g) { g.RecordingMetadata().version = 5; }),
         "invalid_ghost"},
        {"a start place beyond the four",
         changed([](game::GhostData& g) { g.RecordingMetadata().spawnPointIdx = 9; }), "invalid_ghost"},
        {"a position that is not a number",
         changed([](game::GhostData& g) { g.recordedData[5].posX = std::nanf(""); }), "invalid_ghost"},
        {"a cut-off recording", WithGhostText(run, Text(truncated)), "invalid_ghost"},
        {"an uncompressed recording", WithGhostText(run, Text(run.GetBytes(false), false)), "invalid_ghost"},
        {"a stream inflating past the reader's cap",
         WithGhostText(run, Text(std::vector<uint8_t>(game::GhostData::c_maxInflatedBytes + 1, 0))),
         "invalid_ghost"},
        {"text that is not Base64", WithGhostText(run, "not base64!"), "invalid_ghost"},
        {"a payload with more than the ghost", extraMember, "invalid_ghost"},
        {"30 s on Pinewood Run (half the bots' best is 77 s)", Runs::Submission("u1", Runs::Retimed(run, 30)),
         "implausible_score"},
        {"901 s (the game stores none above 800 s)", Runs::Submission("u1", Runs::Retimed(run, 901)),
         "implausible_score"},
        {"a level the server keeps no board for", unknownLevel, "unknown_level"},
        {"another ghost format's list", otherFormat, "unknown_level"},
    };
    // All cases go to the same server in turn, so a run stored by mistake would still be there for
    // the count after the loop.
    for (const Case& c : cases) {
        const HttpReply reply = console->http.Post("/v1/scores", c.body);
        EXPECT_EQ(reply.status, 422) << c.what << ": " << reply.body;
        EXPECT_EQ(reply.ErrorCode(), c.code) << c.what << ": " << reply.body;
        // A missing message reads as an empty string here, so it fails the check just as an empty
        // one does.
        EXPECT_FALSE(reply.Json().value("/error/message"_json_pointer, std::string()).empty()) << c.what;
    }
    EXPECT_EQ(Count("scores"), 0);
    // Posts the run all cases were built from. Without this, a server that refused everything
    // would pass the loop above.
    EXPECT_EQ(console->http.Post("/v1/scores", Runs::Submission("u1", run)).status,
              201);  // the real run goes in
}

TEST_F(HostileRequests, BadTokensBodiesAndPathsGetClearErrors) {
    // A second console with a valid token of its own but no accounts: posting u1's run with it
    // must give 404, since u1 belongs to the first console.
    TestConsole other(server->Url());
    const std::string valid = console->secret;
    const std::string unknown(64, 'a');
    std::string upper = valid;
    // toupper is undefined for negative values, hence the unsigned char. Digits stay as they are,
    // so the case relies on the secret holding at least one letter.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    const nlohmann::json run = Runs::Submission("u1", Runs::Pinewood());
    // Well-formed JSON with a nickname of 2,097,152 characters, so size is the only ground for
    // refusing it.
    const std::string oversized =
        nlohmann::json{{"nickname", std::string(2 * 1024 * 1024, 'x')}, {"country", "de"}}.dump();
    // The brackets balance, so this is valid JSON of 200,000 bytes. It has to get 400 and not 413:
    // small enough to be read, then refused without the nesting bringing the server down.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');

    struct Case {
        const char* what;
        std::string method;
        std::string path;
        std::string body;
        OnlineHttp::Headers headers;
        long status;
        const char* code;
    };
    auto bearer = [](const std::string& secret) {
        return OnlineHttp::Headers{{"Authorization", "Bearer " + secret}};
    };
    // Carries only the valid token. Cases about bodies and paths use it so that they get past the
    // 401 check and reach the rule they are meant to test.
    const OnlineHttp::Headers json{{"Authorization", "Bearer " + valid}};
    // The 401 codes differ by what was sent: missing_token when there is no bearer text at all (no
    // header, another scheme, nothing after "Bearer "), invalid_token when there is some but it
    // matches no console. A wrong length, wrong case or unknown token all get the same answer.
    const std::vector<Case> cases = {
        {"no token", "GET", "/v1/consoles/me", "", {}, 401, "missing_token"},
        {"another scheme",
         "GET",
         "/v1/consoles/me",
         "",
         {{"Authorization", "Basic " + valid}},
         401,
         "missing_token"},
        {"an empty bearer",
         "GET",
         "/v1/consoles/me",
         "",
         {{"Authorization", "Bearer "}},
         401,
         "missing_token"},
        {"a short token", "GET", "/v1/consoles/me", "", bearer(valid.substr(1)), 401, "invalid_token"},
        {"an upper-case token", "GET", "/v1/consoles/me", "", bearer(upper), 401, "invalid_token"},
        {"an unknown token", "GET", "/v1/consoles/me", "", bearer(unknown), 401, "invalid_token"},
        {"a token with SQL", "GET", "/v1/consoles/me", "", bearer("' OR '1'='1"), 401, "invalid_token"},
        {"a run for another console's account", "POST", "/v1/scores", run.dump(), bearer(other.secret), 404,
         "unknown_account"},
        {"a body over the limit", "PUT", "/v1/accounts/u2", oversized, json, 413, "body_too_large"},
        {"a chunked body over the limit",
         "PUT",
         "/v1/accounts/u2",
         oversized,
         {{"Authorization", "Bearer " + valid}, {"Transfer-Encoding", "chunked"}},
         413,
         "body_too_large"},
        {"a body that is not JSON", "PUT", "/v1/accounts/u2", "{nickname: Ann", json, 400, "bad_request"},
        {"an array for an object", "PUT", "/v1/accounts/u2", "[1, 2]", json, 400, "bad_request"},
        {"brackets nested 100000 deep", "PUT", "/v1/accounts/u2", deep, json, 400, "bad_request"},
        {"a form instead of JSON",
         "PUT",
         "/v1/accounts/u2",
         "nickname=Ann",
         {{"Authorization", "Bearer " + valid}, {"Content-Type", "application/x-www-form-urlencoded"}},
         415,
         "unsupported_media_type"},
        {"a score that is a text", "POST", "/v1/scores",
         [&] {
             // The run is otherwise valid, so the type of the score alone decides; digits in a
             // string are not converted to a number.
             nlohmann::json b = run;
             b["score"] = "3445";
             return b.dump();
         }(),
         json, 400, "bad_request"},
        {"a run without data", "POST", "/v1/scores",
         [&] {
             nlohmann::json b = run;
             b.erase("data");
             return b.dump();
         }(),
         json, 400, "bad_request"},
        {"an unknown path", "GET", "/v1/nothing", "", json, 404, "not_found"},
        {"a wrong method", "DELETE", "/v1/scores", "", json, 405, "method_not_allowed"},
        {"an entry id that is no number", "GET", "/v1/entries/1%20OR%201=1/ghost", "", json, 404,
         "unknown_entry"},
        {"a board past the limits", "GET", "/v1/boards?level=Pinewood%20Run&version=1-6&total=5000", "", json,
         400, "bad_request"},
        {"an unknown board kind", "GET", "/v1/boards?level=Pinewood%20Run&version=1-6&kinds=galaxy", "", json,
         400, "bad_request"},
        {"matches without the key", "GET", "/rest/matches?max=10", "", {}, 401, "invalid_api_key"},
        {"matches with a wrong key",
         "POST",
         "/rest/matches",
         R"({"matchdata": "{}"})",
         {{"x-apikey", "guess"}},
         401,
         "invalid_api_key"},
        {"more matches than the download tool asks",
         "GET",
         "/rest/matches?max=2500",
         "",
         {{"x-apikey", "the-telemetry-key"}},
         400,
         "bad_request"},
        {"a match record that is not JSON text",
         "POST",
         "/rest/matches",
         R"({"matchdata": "not json"})",
         {{"x-apikey", "the-telemetry-key"}},
         400,
         "bad_request"},
        {"101 events at once", "POST", "/v1/events",
         nlohmann::json(std::vector<nlohmann::json>(101, {{"name", "race_started"}})).dump(), json, 400,
         "bad_request"},
        {"an event with a nested parameter", "POST", "/v1/events",
         R"({"name": "race_started", "params": {"a": {"b": 1}}})", json, 400, "bad_request"},
    };
    // A client without a console's token, so each case sends exactly the credentials in its own
    // headers, or none.
    OnlineHttp http(server->Url());
    for (const Case& c : cases) {
        const HttpReply reply = http.Send(c.method, c.path, c.body, c.headers);
        // reply.error is printed too, for a request that got no HTTP answer and so has an empty
        // body.
        EXPECT_EQ(reply.status, c.status) << c.what << ": " << reply.body << reply.error;
        EXPECT_EQ(reply.ErrorCode(), c.code) << c.what << ": " << reply.body;
        // A 401 about a console token must name the Bearer scheme in WWW-Authenticate. The
        // /rest/matches key is not a bearer token, so its 401s are left out. The count comes
        // before at(), which would throw on a missing header.
        if (c.status == 401 && std::string(c.code) != "invalid_api_key") {
            EXPECT_EQ(reply.headers.count("www-authenticate") ? reply.headers.at("www-authenticate") : "",
                      "Bearer realm=\"splitslope-online\"")
                << c.what;
        }
    }
    // The one account is u1 from SetUp; none of the PUTs to u2 may have added a second.
    EXPECT_EQ(Count("accounts"), 1);
    EXPECT_EQ(Count("scores"), 0);
    EXPECT_EQ(Count("matches"), 0);
    EXPECT_EQ(Count("events"), 0);
}

// Every text a console sends, holding SQL: stored as it is or refused with a 400;
// the tables and their other rows stay as they were.
TEST_F(HostileRequests, SqlInEveryTextFieldIsStoredVerbatimOrRefused) {
    // Pasted into a statement such as VALUES ('...'), the first three characters would close the
    // value and the list, DROP TABLE would run next, and -- would hide the rest. The second text
    // does the same for double quotes.
    const std::string sql = "x'); DROP TABLE scores; --";
    const std::string quoted = "Bo\"); DELETE FROM accounts;--";
    const game::GhostData run = Runs::Pinewood();
    const OnlineHttp::Headers key{{"x-apikey", "the-telemetry-key"}};

    // Stored as sent.
    EXPECT_EQ(console->Account("u1", quoted)["nickname"], quoted);
    nlohmann::json withText = Runs::Submission("u1", run);
    withText["score_string"] = sql;
    // ASSERT and not EXPECT, because the next line takes the first board entry and there is none
    // if this run was not stored.
    ASSERT_EQ(console->http.Post("/v1/scores", withText).status, 201);
    const nlohmann::json entry = console->Board("Pinewood Run", "kinds=world")[0];
    EXPECT_EQ(entry["nicknames"][0], quoted);
    EXPECT_EQ(entry["score_string"], sql);
    // The SQL stands in both the name and the value of the parameter, so both are tried.
    ASSERT_EQ(
        console->http.Post("/v1/events", {{"name", "race_started"}, {"params", {{sql, quoted}}}}).status,
        201);
    OnlineHttp http(server->Url());
    // The match record is JSON kept as text inside JSON. Comparing it with the same string below
    // shows that it comes back unchanged, not parsed and written anew.
    const std::string record = nlohmann::json{{"mapName", sql}}.dump();
    ASSERT_EQ(http.Post("/rest/matches", {{"matchdata", record}}, key).status, 201);
    EXPECT_EQ(http.Get("/rest/matches?max=1", key).Json()[0]["matchdata"], record);

    // Refused (their rules leave no room for quotes) or answered as unknown.
    struct Case {
        const char* what;
        std::string method;
        std::string path;
        nlohmann::json body;
        long status;
    };
    // Percent-encoded, so the quotes, spaces and semicolons reach the server as part of one path
    // segment or query value and do not break the URL.
    const std::string escaped = OnlineHttp::Escape(sql);
    nlohmann::json level = Runs::Submission("u1", run);
    level["level_name"] = sql;
    nlohmann::json version = Runs::Submission("u1", run);
    version["level_version"] = sql;
    nlohmann::json uid = Runs::Submission("u1", run);
    uid["uid"] = sql;
    // The status shows which rule answers. A level name may be any text, so an unknown one gives
    // 422 for a run but 200 for a board request. A version, uid or country has a fixed form, so
    // SQL there is a 400.
    const std::vector<Case> cases = {
        {"uid in the path", "PUT", "/v1/accounts/" + escaped, {{"nickname", "A"}, {"country", "de"}}, 400},
        {"country", "PUT", "/v1/accounts/u2", {{"nickname", "A"}, {"country", sql}}, 400},
        {"run uid", "POST", "/v1/scores", uid, 400},
        {"level name", "POST", "/v1/scores", level, 422},
        {"level version", "POST", "/v1/scores", version, 400},
        {"friend uid", "POST", "/v1/accounts/u1/friends", {{"uid", sql}}, 400},
        {"friend player id", "POST", "/v1/accounts/u1/friends", {{"player_id", sql}}, 400},
        {"unfriended player id", "DELETE", "/v1/accounts/u1/friends/" + escaped, nullptr, 404},
        {"event name", "POST", "/v1/events", {{"name", sql}}, 400},
        {"board players", "GET", "/v1/boards?level=Pinewood%20Run&version=1-6&players=" + escaped, nullptr,
         400},
        {"board country", "GET", "/v1/boards?level=Pinewood%20Run&version=1-6&country=" + escaped, nullptr,
         400},
        {"board level", "GET", "/v1/boards?level=" + escaped + "&version=1-6", nullptr, 200},
        {"board version", "GET", "/v1/boards?level=Pinewood%20Run&version=" + escaped, nullptr, 400},
    };
    for (const Case& c : cases) {
        // A null body would be written out as the text "null", so those cases send an empty body.
        // The headers are empty because the console's own client adds its token.
        const HttpReply reply =
            console->http.Send(c.method, c.path, c.body.is_null() ? "" : c.body.dump(), {});
        EXPECT_EQ(reply.status, c.status) << c.what << ": " << reply.body;
    }
    // One row each from the stored half of the test. Counting scores would itself fail if the DROP
    // TABLE had run.
    EXPECT_EQ(Count("accounts"), 1);
    EXPECT_EQ(Count("scores"), 1);
    EXPECT_EQ(Count("events"), 1);
    EXPECT_EQ(Count("matches"), 1);
    EXPECT_EQ(console->Board("Pinewood Run", "kinds=world")[0]["nicknames"][0], quoted);
}

TEST_F(HostileRequests, BusyConsolesAndAddressesAreSlowedDown) {
    ServerConfig config = TestConfig(database.Url());
    // The second number is what the test counts against: five reads or writes per console and
    // three registrations per address before a 429.
    config.writes = {60, 5};
    config.reads = {60, 5};
    config.registrations = {60, 3};
    // Without this the new server would start on the same database while the old one still ran,
    // since an assignment evaluates its right side first.
    server.reset();
    server = StartServer(config);
    ASSERT_TRUE(server);
    // Creating these two consoles uses two of the three registrations allowed, which the end of
    // the test relies on.
    TestConsole busy(server->Url());
    TestConsole calm(server->Url());
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(busy.http.Get("/v1/consoles/me").status, 200);
    }
    // The sixth read in a row, one more than the limit.
    const HttpReply refused = busy.http.Get("/v1/consoles/me");
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.ErrorCode(), "rate_limited");
    EXPECT_EQ(refused.headers.at("retry-after"), "1");
    EXPECT_EQ(calm.http.Get("/v1/consoles/me").status, 200);  // each console has its own share
    // Also shows that uids are kept per console: SetUp's console already has a u1 in this
    // database, yet this one is created as new.
    EXPECT_EQ(busy.http.Put("/v1/accounts/u1", {{"nickname", "A"}, {"country", "de"}}).status,
              201);  // writes apart

    // Registering needs no token, so this limit can only go by address; a client without one shows
    // that. The third request passes and the fourth is refused.
    OnlineHttp http(server->Url());
    EXPECT_EQ(http.Post("/v1/consoles", nlohmann::json::object()).status,
              201);  // the third from this address
    EXPECT_EQ(http.Post("/v1/consoles", nlohmann::json::object()).status, 429);
}

}  // namespace
}  // namespace online::testing
