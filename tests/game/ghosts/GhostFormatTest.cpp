// Byte-exact layout of the ghost format and the meaning of its fields.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "game/ghosts/GhostData.h"
#include "game/ghosts/GhostLookLimits.h"
#include "tests/game/ghosts/GhostTestSupport.h"

namespace game {
namespace {

using Bytes = std::vector<uint8_t>;

// The fixed part adds up to 1 + 4 + 2 + 2 + 2 + 3 + 4 + 4 = 22 bytes. Later tests take their
// offsets from this layout, and each name inserts two bytes per UTF-16 unit after its count.
TEST(GhostFormat, EmptyRecordingIsTwentyTwoBytes) {
    const GhostData empty(0.1f);
    const Bytes expected = {
        0x06,                    // version
        0x00, 0x00, 0x00, 0x00,  // duration 0
        0x00, 0x00,              // map name: no characters
        0x00, 0x00,              // map version, start position
        0x00, 0x00,              // player name: no characters
        0x00, 0x00, 0x00,        // character, colour, board
        0xCD, 0xCC, 0xCC, 0x3D,  // interval 0.1
        0x00, 0x00, 0x00, 0x00,  // no snapshots
    };
    // Numbers are stored low byte first: 0.1f has the bit pattern 0x3DCCCCCD, so its bytes run CD
    // CC CC 3D.
    EXPECT_EQ(empty.GetBytes(false), expected);
}

// The count in front of a name is in UTF-16 units, not in characters or UTF-8 bytes, so a reader
// must step two bytes per counted unit.
TEST(GhostFormat, TextsAreCountedUtf16LittleEndian) {
    GhostData data(1.0f);
    data.RecordingMetadata().mapName = "abc";
    data.RecordingMetadata().playerName =
        "\xF0\x9F\x8F\x82";  // one character outside the BMP: a surrogate pair
    const Bytes bytes = data.GetBytes(false);
    // "abc" adds 3 * 2 = 6 bytes and the surrogate pair 2 * 2 = 4, giving 32 in all.
    ASSERT_EQ(bytes.size(), 22u + 6 + 4);
    // The map name starts after the version byte and the four duration bytes. Its count and three
    // units fill offsets 5 to 12.
    EXPECT_EQ(Bytes(bytes.begin() + 5, bytes.begin() + 13),
              (Bytes{0x03, 0x00, 0x61, 0x00, 0x62, 0x00, 0x63, 0x00}));
    // Map version and start position take offsets 13 and 14, so the player name's count is at 15.
    // U+1F3C2 splits into D83C and DFC2, each written low byte first, and counts as 2.
    EXPECT_EQ(Bytes(bytes.begin() + 15, bytes.begin() + 21), (Bytes{0x02, 0x00, 0x3C, 0xD8, 0xC2, 0xDF}));

    GhostData back(1.0f);
    ASSERT_TRUE(back.OverrideFromBytes(bytes, false));
    EXPECT_EQ(back.RecordingMetadata().mapName, "abc");
    EXPECT_EQ(back.RecordingMetadata().playerName, "\xF0\x9F\x8F\x82");
}

// A snapshot takes 18 bytes: trick, pose, 16-bit flags, three 32-bit floats and a half-precision
// heading.
TEST(GhostFormat, SnapshotLayout) {
    GhostData data(1.0f);
    GhostData::Snapshot snapshot;
    snapshot.trickId = 7;
    snapshot.poseId = 9;
    snapshot.inputField = GhostData::c_seated | GhostData::c_inputJump;
    snapshot.SetPosVector({1.0f, -2.0f, 0.5f});
    snapshot.SetRotDegrees(90.0f);
    data.recordedData.push_back(snapshot);

    const Bytes bytes = data.GetBytes(false);
    ASSERT_EQ(bytes.size(), 22u + 18);
    // With both names empty, the count is the last four bytes of the 22-byte fixed part, and the
    // samples follow it directly.
    EXPECT_EQ(Bytes(bytes.begin() + 18, bytes.begin() + 22), (Bytes{0x01, 0x00, 0x00, 0x00}));
    // The flags read 0x0801. The heading is the half 0x55A0: 90 = 64 * 1.40625, so the exponent
    // field is 6 + 15 = 21 and the fraction is 0.40625 * 1024 = 416 = 0x1A0.
    const Bytes expected = {0x07, 0x09, 0x01, 0x08, 0x00, 0x00, 0x80, 0x3F, 0x00,
                            0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x3F, 0xA0, 0x55};
    EXPECT_EQ(Bytes(bytes.begin() + 22, bytes.end()), expected);
}

TEST(GhostFormat, AllFormsRoundTrip) {
    const GhostData original = testing::MakeSampleRecording();
    // Runs four paths: bytes and text, each plain and compressed. The reader has to be told which
    // form it gets through the same flag the writer used.
    for (bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "compressed" : "plain");
        // Built with an interval of 1.0 on purpose, so the 0.1 checked below can only have come
        // from the data.
        GhostData fromBytes(1.0f);
        ASSERT_TRUE(fromBytes.OverrideFromBytes(original.GetBytes(compressed), compressed));
        GhostData fromText(1.0f);
        ASSERT_TRUE(fromText.OverrideFromText(original.GetText(compressed), compressed));
        for (const GhostData* read : {&fromBytes, &fromText}) {
            EXPECT_EQ(read->RecordingMetadata(), original.RecordingMetadata());
            EXPECT_FLOAT_EQ(read->SnapshotRate(), 0.1f);
            // Exact comparison is possible because the sample headings are whole multiples of 10
            // degrees, which half precision holds without rounding.
            EXPECT_EQ(read->recordedData, original.recordedData);
        }
    }
}

// Reading does not clear recordedData: the one sample already present plus the five read make six.
// Code that reuses an object for a second read has to empty it first.
TEST(GhostFormat, ReadingAppendsToTheSamplesAlreadyThere) {
    GhostData data(1.0f);
    data.recordedData.emplace_back();
    ASSERT_TRUE(data.OverrideFromBytes(testing::MakeSampleRecording(5).GetBytes(true), true));
    EXPECT_EQ(data.recordedData.size(), 6u);
}

TEST(GhostFormat, OtherVersionIsRefusedWithoutLogAndNamesStayEmpty) {
    Bytes bytes = testing::MakeSampleRecording().GetBytes(false);
    // The version is the first byte. The format written here is 6, so 5 stands for a different
    // version and the reader stops right after it.
    bytes[0] = 5;
    engine::LogCapture capture;
    GhostData data(1.0f);
    EXPECT_FALSE(data.OverrideFromBytes(bytes, false));
    EXPECT_TRUE(capture.Entries().empty());
    // The version that was read stays in the metadata after the refusal, so a caller can tell this
    // case from broken data, which does log an error.
    EXPECT_EQ(data.RecordingMetadata().version, 5);
    EXPECT_EQ(data.RecordingMetadata().mapName, "");
    EXPECT_EQ(data.RecordingMetadata().playerName, "");
    EXPECT_TRUE(data.recordedData.empty());
}

TEST(GhostFormat, LooksAreClampedToTheCatalogue) {
    struct Case {
        uint8_t character, color, board;
        uint8_t wantCharacter, wantColor, wantBoard;
    };
    // The colour limit depends on the character, so the character has to be clamped first. For {9,
    // 9, 9} the character becomes 1, which has 2 colours, so the colour becomes 1. For {0, 200, 0}
    // character 0 has 3 colours, so 200 becomes 2.
    const GhostLookLimits limits{{3, 2}, 5};  // two characters with 3 and 2 colours, 5 boards
    const Case cases[] = {
        {1, 1, 4, 1, 1, 4},      // valid: unchanged
        {9, 9, 9, 1, 1, 4},      // beyond everything: last character, its last colour, last board
        {0, 200, 0, 0, 2, 0},    // colour checked against the first character's 3 colours
        {255, 0, 255, 1, 0, 4},  // largest stored index
    };
    for (const Case& c : cases) {
        GhostData source = testing::MakeSampleRecording();
        source.RecordingMetadata().characterId = c.character;
        source.RecordingMetadata().colorId = c.color;
        source.RecordingMetadata().boardId = c.board;
        GhostData read(1.0f);
        ASSERT_TRUE(read.OverrideFromBytes(source.GetBytes(true), true, &limits));
        // The cast to int makes a failure print the number, since a uint8_t would be streamed as a
        // character.
        EXPECT_EQ(read.RecordingMetadata().characterId, c.wantCharacter) << int(c.character);
        EXPECT_EQ(read.RecordingMetadata().colorId, c.wantColor) << int(c.color);
        EXPECT_EQ(read.RecordingMetadata().boardId, c.wantBoard) << int(c.board);
    }

    GhostData source = testing::MakeSampleRecording();
    source.RecordingMetadata().characterId = 200;
    GhostData unclamped(1.0f);
    ASSERT_TRUE(unclamped.OverrideFromBytes(source.GetBytes(true), true));
    EXPECT_EQ(unclamped.RecordingMetadata().characterId, 200) << "no catalogue, no clamping";
    GhostData emptyCatalogue(1.0f);
    // With no characters there is no last index to clamp to, and the result is 0. This differs
    // from passing no limits, which keeps 200.
    const GhostLookLimits none;
    ASSERT_TRUE(emptyCatalogue.OverrideFromBytes(source.GetBytes(true), true, &none));
    EXPECT_EQ(emptyCatalogue.RecordingMetadata().characterId, 0);
}

// 359.9 lies nearer to 360.0 than to 359.75, so it is stored as 360. It has to come back as 360
// and not wrap to 0, or the difference would be far over the tolerance.
TEST(GhostFormat, HeadingKeepsHalfPrecisionAccuracyUpTo360) {
    for (float heading : {0.0f, 0.5f, 90.0f, 180.3f, 271.1f, 359.7f, 359.9f}) {
        GhostData data(1.0f);
        data.recordedData.emplace_back();
        data.recordedData.back().SetRotDegrees(heading);
        GhostData read(1.0f);
        ASSERT_TRUE(read.OverrideFromBytes(data.GetBytes(true), true));
        const GhostData::Snapshot& back = read.recordedData.at(0);
        // Steps are 0.25 degree between 256 and 512, so rounding is off by 0.125 at most.
        EXPECT_NEAR(back.GetRotDegrees(), heading, 0.125f) << heading;
        // Heading 0 faces +z and heading 90 faces +x, hence the sine for x and the cosine for z.
        // An error of 0.125 degree is about 0.0022 radian, which fits the 0.003 tolerance.
        const glm::vec3 forward = back.GetRot() * glm::vec3(0.0f, 0.0f, 1.0f);
        const float radians = glm::radians(heading);
        EXPECT_NEAR(forward.x, std::sin(radians), 0.003f) << heading;
        EXPECT_NEAR(forward.z, std::cos(radians), 0.003f) << heading;
    }
}

TEST(GhostFormat, FlagsRecordedFromTheRider) {
    struct Case {
        const char* name;
        GhostData::RiderState state;
        uint16_t flags;
    };
    GhostData::RiderState boost, turnLeft, turnRight, charged, all;
    boost.boostInput = true;
    turnLeft.turnInput = -1.0f;
    turnRight.turnInput = 0.3f;
    charged.totalBonusSpeedChargeValue = 0.01f;
    // Filled by position, with 0 for the turn input. The nine other inputs set ten bits, since
    // boost sets two. That gives 0x0FF3, where the two clear bits (0x000C) are left and right.
    all = {true, true, 0.0f, true, true, true, true, true, 1.0f, true};
    const Case cases[] = {
        {"idle", {}, 0},
        {"boost drives jump and boost", boost, GhostData::c_inputJump | GhostData::c_inputBoost},
        {"left", turnLeft, GhostData::c_inputLeft},
        {"a little right is right", turnRight, GhostData::c_inputRight},
        {"pending charge", charged, GhostData::c_hasBonus},
        {"everything but turning", all, 0x0FF3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GhostData::Snapshot(c.state).inputField, c.flags) << c.name;
    }
    // Only the direction of a turn is recorded, so 0.3 reads back as a full 1.
    EXPECT_EQ(GhostData::Snapshot(turnRight).GetHorizontalInput(), 1);
    EXPECT_EQ(GhostData::Snapshot(turnLeft).GetHorizontalInput(), -1);
    GhostData::Snapshot both;
    both.inputField = GhostData::c_inputLeft | GhostData::c_inputRight;
    // Left and right together cancel out, so neither side takes precedence.
    EXPECT_EQ(both.GetHorizontalInput(), 0);
}

}  // namespace
}  // namespace game
