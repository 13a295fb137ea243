// Recordings written by other DEFLATE implementations and writers read back, and
// ours inflate with them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "game/ghosts/GhostData.h"
#include "tests/game/ghosts/GhostTestSupport.h"

namespace game {
namespace {

using Bytes = std::vector<uint8_t>;

// Binary mode keeps line-end translation from changing the bytes. A file that cannot be opened
// gives an empty vector, which the reader refuses, so the asserts on the reads below catch it.
Bytes ReadFile(const std::string& name) {
    std::ifstream in(std::string(SPLITSLOPE_SOURCE_DIR) + "/tests/fuzz/corpus/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The compressed form is a raw DEFLATE stream of exactly the plain bytes, with no header of its
// own around it.
TEST(GhostInterop, OurCompressedFormInflatesWithZlib) {
    const GhostData data = testing::MakeSampleRecording(300);
    EXPECT_EQ(testing::ZlibRawInflate(data.GetBytes(true)), data.GetBytes(false));
}

TEST(GhostInterop, ZlibCompressedFormsRead) {
    const GhostData data = testing::MakeSampleRecording(300);
    // Level 0 writes stored blocks, 1 compresses fast and 9 compresses hardest, so the reader
    // meets differently built streams for the same 300 samples.
    for (int level : {0, 1, 9}) {
        GhostData read(1.0f);
        ASSERT_TRUE(read.OverrideFromBytes(testing::ZlibRawDeflate(data.GetBytes(false), level), true))
            << level;
        EXPECT_EQ(read.RecordingMetadata(), data.RecordingMetadata());
        EXPECT_EQ(read.recordedData, data.recordedData);
    }
}

// tests/fuzz/make-corpus.py writes these files with Python's struct, zlib and base64.
TEST(GhostInterop, FilesOfAnotherWriterRead) {
    GhostData fromFile(1.0f);
    ASSERT_TRUE(fromFile.OverrideFromBytes(ReadFile("python-run.replay"), true));
    const Bytes text = ReadFile("python-run.txt");
    GhostData fromText(1.0f);
    ASSERT_TRUE(fromText.OverrideFromText(std::string(text.begin(), text.end()), true));
    GhostData plain(1.0f);
    ASSERT_TRUE(plain.OverrideFromBytes(ReadFile("python-run-plain.bin"), false));

    // The three files agree on everything checked in this loop. Only their names differ, so those
    // are compared separately below.
    for (const GhostData* data : {&fromFile, &fromText, &plain}) {
        const GhostData::Metadata& header = data->RecordingMetadata();
        EXPECT_FLOAT_EQ(header.duration, 61.25f);
        EXPECT_EQ(header.mapVersion, 1);
        EXPECT_EQ(header.spawnPointIdx, 2);
        EXPECT_EQ(header.characterId, 3);
        EXPECT_EQ(header.colorId, 1);
        EXPECT_EQ(header.boardId, 2);
        EXPECT_FLOAT_EQ(data->SnapshotRate(), 0.1f);
        // An assert, because samples 3 and 4 are indexed next.
        ASSERT_EQ(data->recordedData.size(), 6u);
        const GhostData::Snapshot& s = data->recordedData[3];
        EXPECT_EQ(s.trickId, 4);
        EXPECT_EQ(s.poseId, 2);
        EXPECT_TRUE(s.IsTricking());
        EXPECT_TRUE(s.HasBonus());
        EXPECT_EQ(s.GetPosVector(), glm::vec3(3.0f, 12.0f, 6.0f));
        // 180.25 and 359.75 are both exact in half precision, whose steps are 0.125 and 0.25 in
        // those ranges, so no tolerance for rounding is needed.
        EXPECT_FLOAT_EQ(s.GetRotDegrees(), 180.25f);
        EXPECT_FLOAT_EQ(data->recordedData[4].GetRotDegrees(), 359.75f);
    }
    EXPECT_EQ(fromFile.RecordingMetadata().mapName, "Tutorial");
    EXPECT_EQ(fromFile.RecordingMetadata().playerName, "Mika");
    EXPECT_EQ(plain.RecordingMetadata().mapName, "P\xC3\xAFste");
    EXPECT_EQ(plain.RecordingMetadata().playerName, "\xF0\x9F\x8F\x82");
    // And what we write back is byte for byte what the other writer wrote.
    EXPECT_EQ(plain.GetBytes(false), ReadFile("python-run-plain.bin"));
}

TEST(GhostInterop, BrokenSurrogatesInNamesBecomeReplacementCharacters) {
    // A lone high surrogate followed by 'a', then a lone low surrogate.
    Bytes bytes = GhostData(1.0f).GetBytes(false);
    // A count of 3 units, then D83C, 0061 and DFC2, low byte first.
    const Bytes name = {0x03, 0x00, 0x3C, 0xD8, 0x61, 0x00, 0xC2, 0xDF};
    // The empty recording has a zero name count at offsets 5 and 6. Those two bytes are replaced
    // by the new count and its units, which leaves the rest of the layout valid.
    bytes.erase(bytes.begin() + 5, bytes.begin() + 7);
    bytes.insert(bytes.begin() + 5, name.begin(), name.end());
    GhostData data(1.0f);
    ASSERT_TRUE(data.OverrideFromBytes(bytes, false));
    // Each lone surrogate becomes U+FFFD and the 'a' survives, so the unit after a lone high
    // surrogate is not swallowed. The literal is split because "\xBDa" would be read as one longer
    // hex escape.
    EXPECT_EQ(data.RecordingMetadata().mapName,
              "\xEF\xBF\xBD"
              "a\xEF\xBF\xBD");
}

}  // namespace
}  // namespace game
