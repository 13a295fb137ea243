/*
 * Checks how values of a high-score answer are read: scores against race times, the list a track's
 * scores belong to, and the members of one JSON entry. The reading methods share one pattern: they
 * return whether the member was usable and hand the value back through the last argument. The
 * entry tests are tables of good and malformed JSON run through the same calls, with the case's
 * text printed when an expectation fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/ghosts/GhostData.h"
#include "game/race/leaderboards/HighscoreEntry.h"
#include "game/race/leaderboards/HighscoreScore.h"
#include "game/race/leaderboards/HighscoreTrack.h"
#include "tests/game/leaderboards/LeaderboardFakes.h"

namespace game {
namespace {

using nlohmann::json;

// A score is 3600 minus the time in seconds, so a faster run scores higher: 83.5 s gives 3516.5.
// Times past 3600 s are held at score 0, so 3600.5 does not turn negative.
TEST(HighscoreScore, EncodesTimesBothWays) {
    engine::Random random(5);
    EXPECT_DOUBLE_EQ(HighscoreScore::TimeToScore(83.5), 3600.0 - 83.5);
    EXPECT_DOUBLE_EQ(HighscoreScore::ScoreToTime(3600.0 - 83.5, random), 83.5);
    EXPECT_DOUBLE_EQ(HighscoreScore::ScoreToTime(0.0, random), 3600.0);
    EXPECT_DOUBLE_EQ(HighscoreScore::TimeToScore(3600.5), 0.0);
    // A score of 5000 would mean a time of -1400 s. Such a score is answered with a random whole
    // second from 1 to 3599 instead, hence the generator argument and the repeated draws.
    for (int i = 0; i < 50; ++i) {
        const double time = HighscoreScore::ScoreToTime(5000.0, random);
        EXPECT_EQ(time, std::trunc(time));
        EXPECT_GE(time, 1.0);
        EXPECT_LE(time, 3599.0);
    }
}

TEST(HighscoreTrack, ListIsNamedByTrackAndFormatVersion) {
    const HighscoreTrack track = HighscoreTrack::Of("Pinewood Run", 1);
    EXPECT_EQ(track.levelName, "Pinewood Run");
    EXPECT_EQ(track.levelVersion, "1-6");
}

TEST(HighscoreEntry, MalformedMembersReadAsMissing) {
    struct Case {
        const char* what;
        json entry;
        bool score, nickname, rank;
    };
    // Text that is wholly a number counts as one, so "3500.5" and "3" are read, while "12abc", NaN
    // and the fractional rank 2.5 count as missing. A nickname has to be text inside an array; a
    // bare string or a number is refused.
    const Case cases[] = {
        {"complete",
         {{"score", 3500.5}, {"nicknames", {"Ann"}}, {"ranks", {{"world", 3}}}},
         true,
         true,
         true},
        {"numbers as text",
         {{"score", "3500.5"}, {"nicknames", {"Ann"}}, {"ranks", {{"world", "3"}}}},
         true,
         true,
         true},
        {"missing", json::object(), false, false, false},
        {"not an object", json::array({1, 2}), false, false, false},
        {"wrong types", {{"score", {1}}, {"nicknames", "Ann"}, {"ranks", {1, 2}}}, false, false, false},
        {"empty array and ranks",
         {{"score", nullptr}, {"nicknames", json::array()}, {"ranks", json::object()}},
         false,
         false,
         false},
        {"non-text nickname, fractional rank",
         {{"score", "12abc"}, {"nicknames", {7}}, {"ranks", {{"world", 2.5}}}},
         false,
         false,
         false},
        {"rank of another type",
         {{"score", std::numeric_limits<double>::quiet_NaN()}, {"ranks", {{"country", 1}}}},
         false,
         false,
         false},
    };
    for (const Case& c : cases) {
        // The outputs start with values other than zero, so the checks below can tell a cleared
        // output from an untouched one.
        double score = 1;
        std::string nickname = "x";
        int rank = 1;
        EXPECT_EQ(HighscoreEntry::TryGetFloat(c.entry, "score", score), c.score) << c.what;
        EXPECT_EQ(HighscoreEntry::TryGetStringFromFirstInArray(c.entry, "nicknames", nickname), c.nickname)
            << c.what;
        EXPECT_EQ(HighscoreEntry::TryGetRankOfType(c.entry, "ranks", "world", rank), c.rank) << c.what;
        if (!c.score) {
            EXPECT_EQ(score, 0.0) << c.what;
        }
        if (!c.rank) {
            EXPECT_EQ(rank, 0) << c.what;
        }
    }
}

TEST(HighscoreEntry, GhostsNeedMoreThanThreeSamplesAndValidText) {
    engine::LogCapture log;
    struct Case {
        const char* what;
        json data;
        bool usable;
    };
    // Four samples are the smallest recording accepted and three the largest refused, so these two
    // runs sit on either side of the limit.
    const GhostData four = testing::MakeRun(4, 10.0f, 0);
    const GhostData three = testing::MakeRun(3, 10.0f, 0);
    const Case cases[] = {
        {"four samples", {{"ghostData", four.GetText(true)}}, true},
        {"three samples", {{"ghostData", three.GetText(true)}}, false},
        {"not base64", {{"ghostData", "***"}}, false},
        {"not a text", {{"ghostData", 12}}, false},
        {"no ghost member", json::object(), false},
        {"payload not an object", "text", false},
    };
    for (const Case& c : cases) {
        std::shared_ptr<GhostData> ghost;
        EXPECT_EQ(HighscoreEntry::TryGetGhostData({{"data", c.data}}, ghost), c.usable) << c.what;
        EXPECT_EQ(ghost != nullptr, c.usable) << c.what;
    }
    // An entry without any "data" member is refused too. The log capture was opened before the
    // loop, so the expected error may come from any case above.
    std::shared_ptr<GhostData> ghost;
    EXPECT_FALSE(HighscoreEntry::TryGetGhostData(json::object(), ghost));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GhostData text error"));
}

}  // namespace
}  // namespace game
