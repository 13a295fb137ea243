// The match record's upload body and reading records back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "game/telemetry/TrackedData.h"

namespace game {
namespace {

// Most fields get a telling value, so a lost or swapped one shows in the comparison. Version,
// platform and result keep their defaults, which the expected text spells out as 0, "AndroidTV"
// and 0.
TrackedData SampleRecord() {
    TrackedData record;
    record.dateTime = "2027-01-04";
    record.playerUuid = "uid-7";
    record.gameExperience = 41;
    record.chrIdx = 2;
    record.brdIdx = 1;
    record.mapName = "Pinewood Run";
    record.raceTime = 154;
    record.checkpointsPath = {"cp_1", "pine_split_blue"};
    record.totalBoostGenerated = 3;
    record.totalBoostFromTricks = 2;
    record.totalBoostFromSpins = 1;
    // The braces fill the members by position, in the order of the expected text from combo to
    // abstractType; reordering the struct would silently change the sample.
    record.tricks = {{2, 10, 20, -30, "Backflip", true, true, 2}};
    record.spins = {{1, 2, 3, 360, false, true}};
    record.fails = {{4, 5, 6, 12, 0, 1, true, false}};
    record.resets = {{7, 8, 9}};
    return record;
}

TEST(MatchRecord, TheBodyIsTheRecordInFieldOrderAsOneStringMember) {
    const std::string body = SampleRecord().ToJson();
    // Written out as text because the order of the fields is part of what is checked, and
    // comparing parsed objects would not notice a change of order.
    const std::string record =
        R"({"version":0,"platform":"AndroidTV","dateTime":"2027-01-04","playerUuid":"uid-7","gameExperience":41,)"
        R"("chrIdx":2,"brdIdx":1,"mapName":"Pinewood Run","result":0,"raceTime":154,)"
        R"("checkpointsPath":["cp_1","pine_split_blue"],"totalBoostGenerated":3,"totalBoostFromTricks":2,)"
        R"("totalBoostFromSpins":1,)"
        R"("tricks":[{"combo":2,"posX":10,"posY":20,"posZ":-30,"trickId":"Backflip","grab":true,"result":true,)"
        R"("abstractType":2}],)"
        R"("spins":[{"posX":1,"posY":2,"posZ":3,"totalDegrees":360,"grab":false,"result":true}],)"
        R"("fails":[{"posX":4,"posY":5,"posZ":6,"speed":12,"boostLevel":0,"reason":1,"trickInput":true,)"
        R"("spinInput":false}],)"
        R"("resets":[{"posX":7,"posY":8,"posZ":9}]})";
    std::string escaped;
    // The record travels as a string inside the body, so {"version":0 becomes {\"version\":0. The
    // sample holds no backslashes or control characters, which leaves quotes as the only thing to
    // escape.
    for (const char c : record) {
        escaped += c == '"' ? std::string("\\\"") : std::string(1, c);
    }
    EXPECT_EQ(body, "{\"matchdata\" : \"" + escaped + "\"}");
}

// Texts from outside could hold quotes, backslashes, control characters or broken UTF-8: the body
// stays one JSON object whose member reads back as the record.
TEST(MatchRecord, AnyTextsReadBackFromTheBody) {
    TrackedData record = SampleRecord();
    // These characters are escaped twice, once in the record and once more when the record becomes
    // a string, so reading back takes two parses.
    record.playerUuid = "a\"b\\\"c\n\x01";
    record.mapName = "Pinewood \"Run\" \\";
    // The bytes 0xff and 0xfe never occur in valid UTF-8. The test asks only that the entry after
    // them survives, not what the broken one turns into.
    record.checkpointsPath = {"\xff\xfe", "ok"};
    // With false as the last argument a bad text throws nothing but gives a discarded value, which
    // fails the is_object() check.
    const nlohmann::json body = nlohmann::json::parse(record.ToJson(), nullptr, false);
    ASSERT_TRUE(body.is_object());
    ASSERT_EQ(body.size(), 1u);
    const nlohmann::json inner = nlohmann::json::parse(body["matchdata"].get<std::string>(), nullptr, false);
    ASSERT_TRUE(inner.is_object());
    EXPECT_EQ(inner["playerUuid"], record.playerUuid);
    EXPECT_EQ(inner["mapName"], record.mapName);
    EXPECT_EQ(inner["checkpointsPath"][1], "ok");
}

TEST(MatchRecord, ReadingBackKeepsEveryFieldAndSkipsWhatIsNotOfItsType) {
    const TrackedData original = SampleRecord();
    const std::optional<TrackedData> read = TrackedData::FromRecord(original.Record());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Record(), original.Record());

    nlohmann::json odd = original.Record();
    odd["raceTime"] = "soon";
    // The braces make an array of one object and one string. The object stays an attempt, with its
    // numeric trickId read as empty, and the string is skipped. 1e300 is a number, so it is
    // clamped and not dropped.
    odd["tricks"] = {{{"posX", 1e300}, {"trickId", 5}}, "not an attempt"};
    odd["checkpointsPath"] = {"cp_1", 3, nullptr};
    const std::optional<TrackedData> lenient = TrackedData::FromRecord(odd);
    ASSERT_TRUE(lenient);
    EXPECT_EQ(lenient->raceTime, 0);
    ASSERT_EQ(lenient->tricks.size(), 1u);
    EXPECT_EQ(lenient->tricks[0].posX, std::numeric_limits<int>::max());
    EXPECT_EQ(lenient->tricks[0].trickId, "");
    EXPECT_EQ(lenient->checkpointsPath, std::vector<std::string>{"cp_1"});
    // Only an object can be a record; an array gives no value at all, not a record of defaults.
    EXPECT_FALSE(TrackedData::FromRecord(nlohmann::json::array()));
}

TEST(MatchRecord, NumbersAreTruncatedTowardZeroAndKeptInRange) {
    struct Case {
        double value;
        int whole;
    };
    // Converting a double outside the range of int is undefined in C++, so large values are
    // clamped first. Truncation turns -2.99 into -2, where rounding down would give -3. Infinity
    // counts as 0 like NaN and is not clamped as 1e12 is.
    const Case cases[] = {{2.99, 2},
                          {-2.99, -2},
                          {0.5, 0},
                          {1e12, std::numeric_limits<int>::max()},
                          {-1e12, std::numeric_limits<int>::min()},
                          {std::nan(""), 0},
                          {std::numeric_limits<double>::infinity(), 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(TrackedData::Whole(c.value), c.whole) << c.value;
    }
}

}  // namespace
}  // namespace game
