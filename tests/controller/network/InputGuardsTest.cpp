// The pure checks the phone server applies to what phones send.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "controller/network/AccountToken.h"
#include "controller/network/ListenAddress.h"
#include "controller/network/Nickname.h"
#include "controller/network/OriginCheck.h"
#include "controller/network/QrMatrix.h"
#include "controller/network/RateLimiter.h"
#include "controller/network/WebRoot.h"

namespace controller {
namespace {

TEST(AccountTokenTest, TokensAreRandomAndUuidsStableAndUnrelated) {
    std::set<std::string> tokens;
    for (int i = 0; i < 32; ++i) {
        const std::string token = AccountToken::Generate();
        EXPECT_TRUE(AccountToken::IsWellFormed(token));
        tokens.insert(token);
    }
    EXPECT_EQ(tokens.size(), 32u);
    // The set is sorted, so its first and last entries are two different tokens once the size
    // check above holds.
    const std::string token = *tokens.begin();
    const std::string uuid = AccountToken::DeriveUuid(token);
    EXPECT_EQ(uuid, AccountToken::DeriveUuid(token));
    EXPECT_NE(uuid, AccountToken::DeriveUuid(*tokens.rbegin()));
    // A uuid in text form is 32 hex digits and 4 hyphens. Index 14 is the first digit of the third
    // group, which holds the version; 5 is the kind derived from a name by hashing, so the same
    // token gives the same uuid.
    EXPECT_EQ(uuid.size(), 36u);
    EXPECT_EQ(uuid[14], '5');
    EXPECT_EQ(uuid.find(token.substr(0, 8)), std::string::npos) << "the uuid must not reveal the token";

    // A token is exactly 64 lower-case hex digits. The last three entries have the right length
    // but fail on upper case, on "g" and on a zero byte, which a check based on C strings would
    // overlook.
    for (const std::string& bad :
         std::vector<std::string>{"", "abc", std::string(63, 'a'), std::string(65, 'a'), std::string(64, 'A'),
                                  std::string(63, 'a') + "g", std::string(63, 'a') + '\0'}) {
        EXPECT_FALSE(AccountToken::IsWellFormed(bad)) << bad;
    }
}

TEST(NicknameTest, CleansWhatPhonesType) {
    // Some literals are split in two because a hex escape takes in every hex digit that follows:
    // "\x01B" would be the single character 0x1B. Runs of white space become one space, while
    // control characters and broken UTF-8 vanish without leaving a gap.
    const std::pair<std::string, std::string> cases[] = {
        {"  Ann  ", "Ann"},
        {"Ann\t\n  Lee", "Ann Lee"},
        {"A\x01"
         "B\x7f"
         "C",
         "ABC"},
        {"\xff\xfeZoe", "Zoe"},          // invalid UTF-8
        {"\xc0\xaf", ""},                // overlong encoding of '/'
        {"J\xc3\xb6rg", "J\xc3\xb6rg"},  // keeps real UTF-8
        {"a\xe2\x80\xae"
         "b",
         "ab"},  // right-to-left override
        {std::string(40, 'x'), std::string(Nickname::c_maxLength, 'x')},
        {std::string(20, '\xe2'), ""},
        {"<b>Bo</b>", "<b>Bo</b>"},  // escaped where drawn
    };
    for (const auto& [raw, clean] : cases) {
        EXPECT_EQ(Nickname::Clean(raw), clean) << raw;
    }
    // Cut by code points, never inside one.
    const std::string umlauts = Nickname::Clean(std::string(20, 'x').replace(0, 0, "\xc3\xa4\xc3\xa4"));
    EXPECT_EQ(umlauts.substr(0, 4), "\xc3\xa4\xc3\xa4");
    // The input is 2 umlauts of two bytes each and then 20 times "x". The limit counts code
    // points, so 4 bytes of umlauts use up 2 places and the rest is filled with single-byte
    // letters.
    EXPECT_EQ(umlauts.size(), 4 + Nickname::c_maxLength - 2);
}

TEST(OriginCheckTest, OnlyThePageOfThisAddress) {
    struct Case {
        const char* origin;
        const char* host;
        bool allowed;
    };
    const Case cases[] = {
        {"http://192.168.1.20:8765", "192.168.1.20:8765", true},
        {"http://localhost:8765", "localhost:8765", true},
        {"http://127.0.0.1", "127.0.0.1", true},
        {"http://192.168.1.20:8765", "192.168.1.21:8765", false},
        {"http://evil.example:8765", "evil.example:8765", false},  // a name rebound to this machine
        {"https://192.168.1.20:8765", "192.168.1.20:8765", false},
        {"null", "192.168.1.20:8765", false},
        {"", "192.168.1.20:8765", false},
        {"http://192.168.1.20:8765", "", false},
        {"http://192.168.1.20:87650", "192.168.1.20:87650", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OriginCheck::IsAllowed(c.origin, c.host), c.allowed) << c.origin << " / " << c.host;
    }
}

TEST(RateLimiterTest, BurstThenRefillWithOneReportPerBurst) {
    using namespace std::chrono_literals;
    // Ten tokens a second, at most three saved up.
    RateLimiter limiter(10.0, 3.0);
    const auto t0 = RateLimiter::Clock::time_point{} + 1h;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(limiter.Take(t0), RateLimiter::Verdict::Accept);
    }
    EXPECT_EQ(limiter.Take(t0), RateLimiter::Verdict::DropFirstOfBurst);
    EXPECT_EQ(limiter.Take(t0), RateLimiter::Verdict::Drop);
    // After 50 ms only half a token has come back, which is not enough. At 150 ms there are 1.5,
    // so one message passes and the next finds 0.5 and opens a new burst of drops.
    EXPECT_EQ(limiter.Take(t0 + 50ms), RateLimiter::Verdict::Drop);
    EXPECT_EQ(limiter.Take(t0 + 150ms), RateLimiter::Verdict::Accept);
    EXPECT_EQ(limiter.Take(t0 + 150ms), RateLimiter::Verdict::DropFirstOfBurst)
        << "a new burst is reported again";
    // An hour would refill 36000 tokens without the cap; three are accepted and the fourth is not.
    EXPECT_EQ(limiter.Take(t0 + 1h), RateLimiter::Verdict::Accept);
    EXPECT_EQ(limiter.Take(t0 + 1h), RateLimiter::Verdict::Accept);
    EXPECT_EQ(limiter.Take(t0 + 1h), RateLimiter::Verdict::Accept);
    EXPECT_NE(limiter.Take(t0 + 1h), RateLimiter::Verdict::Accept) << "the refill is capped at the burst";
}

TEST(ListenAddressTest, ParsesTheCommandLineForm) {
    const auto parsed = ListenAddress::Parse("127.0.0.1:9000");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->host, "127.0.0.1");
    EXPECT_EQ(parsed->port, 9000);
    // An empty host means all interfaces, and a missing port means the default one.
    EXPECT_EQ(ListenAddress::Parse(":9001")->host, "0.0.0.0");
    EXPECT_EQ(ListenAddress::Parse("10.0.0.2")->port, ListenAddress::c_defaultPort);
    EXPECT_EQ(ListenAddress::FromParts("", std::nullopt)->port, ListenAddress::c_defaultPort);
    EXPECT_TRUE(ListenAddress::FromParts("", std::nullopt)->IsAllInterfaces());
    EXPECT_EQ(ListenAddress::FromParts("localhost", 9002)->ToText(), "127.0.0.1:9002");
    EXPECT_FALSE(ListenAddress::FromParts("::1", 9003)) << "IPv6 is not offered";
    for (const char* bad :
         {"127.0.0.1:", "127.0.0.1:70000", "127.0.0.1:-1", "127.0.0.1:80x", "host.example:80", "1.2.3:80"}) {
        EXPECT_FALSE(ListenAddress::Parse(bad)) << bad;
    }
}

TEST(QrMatrixTest, EncodesTheAddressWithFinderPatterns) {
    const auto qr = QrMatrix::Encode("http://192.168.100.200:8765/");
    ASSERT_TRUE(qr);
    // QR codes grow from 21 modules a side in steps of 4. The address has 28 characters, more than
    // the smallest code can hold as bytes, hence at least 25.
    EXPECT_EQ((qr->size - 21) % 4, 0);
    EXPECT_GE(qr->size, 25);
    // The three 7×7 finder squares: dark corner, light ring inside, dark centre.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{qr->size - 7, 0}, std::pair{0, qr->size - 7}}) {
        EXPECT_TRUE(qr->IsDark(x, y));
        EXPECT_FALSE(qr->IsDark(x + 1, y + 1));
        EXPECT_TRUE(qr->IsDark(x + 3, y + 3));
    }
    // The largest QR code holds 2953 bytes, so 4000 cannot be encoded and the result is empty.
    EXPECT_FALSE(QrMatrix::Encode(std::string(4000, 'x')));
}

TEST(WebRootTest, RefusesLinksOutOfTheFolder) {
    const auto base =
        std::filesystem::temp_directory_path() / ("splitslope-webroot-links-" + std::to_string(getpid()));
    std::filesystem::create_directories(base / "www");
    std::ofstream(base / "www" / "app.js") << "x";
    std::ofstream(base / "outside.txt") << "secret";
    // The link itself lies inside www and its path looks harmless, so it can be refused only by
    // following it to the real file.
    std::filesystem::create_symlink(base / "outside.txt", base / "www" / "leak.txt");
    const WebRoot root(base / "www");
    ASSERT_TRUE(root.Resolve("/app.js"));
    EXPECT_EQ(root.Resolve("/app.js")->contentType, "text/javascript; charset=utf-8");
    for (const char* bad :
         {"/leak.txt", "/../outside.txt", "/./app.js", "app.js", "/a\\..\\outside.txt", "//etc/passwd"}) {
        // Apart from the link, these are refused for their form: "/./app.js" would lead to a file
        // that is served under its plain path, and "app.js" lacks the leading slash.
        EXPECT_FALSE(root.Resolve(bad)) << bad;
    }
    std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace controller
