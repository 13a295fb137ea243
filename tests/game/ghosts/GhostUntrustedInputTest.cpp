// Recordings arrive from other players and from files: anything broken is refused
// with a log line, without crashing or allocating beyond what the data can hold.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>

#include "engine/core/Log.h"
#include "game/ghosts/GhostData.h"
#include "game/services/Base64.h"
#include "game/services/RawDeflate.h"
#include "tests/game/ghosts/GhostTestSupport.h"

namespace game {
namespace {

using Bytes = std::vector<uint8_t>;

// Writes the lowest byte first, the order in which a recording stores its 32-bit fields:
// 0x7F800000 becomes 00 00 80 7F. An offset past the end makes at() throw instead of writing
// outside the buffer.
void Put32(Bytes& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes.at(offset + i) = static_cast<uint8_t>(value >> (8 * i));
    }
}

// True only if the read failed and the log holds both the general message and the given reason.
// Without the reason a corrupt field could be refused for some other cause and the test would
// still pass.
bool ReadFails(const Bytes& bytes, bool compressed, std::string_view reason) {
    engine::LogCapture capture;
    GhostData data(1.0f);
    const bool ok = data.OverrideFromBytes(bytes, compressed);
    const bool logged = capture.Contains(engine::LogLevel::Error, "GhostData deserialization error") &&
                        capture.Contains(engine::LogLevel::Error, reason);
    return !ok && logged;
}

class GhostUntrustedInput : public ::testing::Test {
  protected:
    static constexpr int c_samples = 5;
    // The offsets are counted back from the end, because the header in front holds text of varying
    // length. The snapshots fill the tail, the 4-byte count stands right before them and the
    // 4-byte interval before the count. Members are initialised in the order declared, so valid
    // must stay first and countOffset before the two offsets built on it.
    const Bytes valid = testing::MakeSampleRecording(c_samples).GetBytes(false);
    const size_t countOffset = valid.size() - c_samples * GhostData::c_snapshotBytes - 4;
    const size_t rateOffset = countOffset - 4;
    const size_t firstSnapshot = countOffset + 4;
};

TEST_F(GhostUntrustedInput, EveryTruncationIsAnError) {
    // Starts at 1 because empty input fails without a log line, which ReadFails would not accept,
    // and stops short of the full size, which is a valid recording.
    for (size_t length = 1; length < valid.size(); ++length) {
        EXPECT_TRUE(ReadFails(Bytes(valid.begin(), valid.begin() + length), false, "")) << length;
    }
    const Bytes compressed = testing::MakeSampleRecording().GetBytes(true);
    for (size_t length = 1; length < compressed.size(); ++length) {
        EXPECT_TRUE(ReadFails(Bytes(compressed.begin(), compressed.begin() + length), true, "")) << length;
    }
}

TEST_F(GhostUntrustedInput, CorruptFieldsAreErrors) {
    struct Case {
        const char* name;
        std::function<void(Bytes&)> corrupt;
        const char* reason;
    };
    const uint32_t nan = std::bit_cast<uint32_t>(std::numeric_limits<float>::quiet_NaN());
    const uint32_t inf = std::bit_cast<uint32_t>(std::numeric_limits<float>::infinity());
    // Counts and lengths are signed: a count of 0xFFFFFFFF is -1, and so are the text length bytes
    // FF FF, while FF 7F is 32767, positive but more than the data holds. The heading is a 16-bit
    // float at offset 16 of a snapshot, where the bytes 00 7C make 0x7C00, infinity.
    const Case cases[] = {
        {"huge count", [&](Bytes& b) { Put32(b, countOffset, 0x7FFFFFFF); }, "snapshot count"},
        {"one sample too many", [&](Bytes& b) { Put32(b, countOffset, c_samples + 1); }, "snapshot count"},
        {"negative count", [&](Bytes& b) { Put32(b, countOffset, 0xFFFFFFFF); }, "negative snapshot count"},
        {"negative text length", [](Bytes& b) { b[5] = b[6] = 0xFF; }, "negative text length"},
        {"text beyond the data", [](Bytes& b) { b[5] = 0xFF, b[6] = 0x7F; }, "longer than the remaining"},
        {"infinite duration", [&](Bytes& b) { Put32(b, 1, inf); }, "duration"},
        {"no interval", [&](Bytes& b) { Put32(b, rateOffset, 0); }, "interval"},
        {"NaN interval", [&](Bytes& b) { Put32(b, rateOffset, nan); }, "interval"},
        {"NaN position", [&](Bytes& b) { Put32(b, firstSnapshot + 8, nan); }, "position"},
        {"infinite heading", [&](Bytes& b) { b[firstSnapshot + 16] = 0x00, b[firstSnapshot + 17] = 0x7C; },
         "heading"},
    };
    // Each case breaks a fresh copy, so faults do not add up. The same bytes then go in compressed
    // and must give the same reason, so the field checks have to run on inflated data too.
    for (const Case& c : cases) {
        Bytes bytes = valid;
        c.corrupt(bytes);
        EXPECT_TRUE(ReadFails(bytes, false, c.reason)) << c.name;
        EXPECT_TRUE(ReadFails(testing::ZlibRawDeflate(bytes), true, c.reason)) << c.name << " (compressed)";
    }
}

TEST_F(GhostUntrustedInput, SamplesBeforeABrokenOneAreKept) {
    Bytes bytes = valid;
    // Samples 0 and 1 are already stored when sample 2 is refused, so a false result does not mean
    // that recordedData is empty.
    Put32(bytes, firstSnapshot + 2 * GhostData::c_snapshotBytes + 4, 0x7F800000);  // sample 2: infinite x
    engine::LogCapture capture;
    GhostData data(1.0f);
    EXPECT_FALSE(data.OverrideFromBytes(bytes, false));
    EXPECT_EQ(data.recordedData.size(), 2u);
}

TEST_F(GhostUntrustedInput, BadCompressedStreamsAreErrors) {
    EXPECT_TRUE(ReadFails({0xFF, 0xFF, 0xFF, 0xFF}, true, "invalid compressed data"));
    EXPECT_TRUE(ReadFails(valid, true, "invalid compressed data")) << "plain bytes read as compressed";
    // A tiny stream that inflates past the limit (a "zip bomb").
    const Bytes zeros(GhostData::c_maxInflatedBytes + 1, 0);
    // The zeros are one byte over the limit but shrink to less than 10000 bytes, so the limit has
    // to be held against the inflated size, not the size of the input.
    const Bytes bomb = testing::ZlibRawDeflate(zeros, 9);
    ASSERT_LT(bomb.size(), 10000u);
    EXPECT_TRUE(ReadFails(bomb, true, "larger than"));
}

TEST_F(GhostUntrustedInput, InflateLimitIsExact) {
    const Bytes payload(100000, 7);
    const Bytes compressed = RawDeflate::Compress(payload);
    Bytes out;
    std::string error;
    EXPECT_TRUE(RawDeflate::Inflate(compressed, payload.size(), out, error));
    EXPECT_EQ(out, payload);
    // The limit is inclusive: 100000 bytes pass at 100000 and fail at 99999. At this point out
    // still holds the payload of the first call, so the check below shows that a failed inflate
    // empties it.
    EXPECT_FALSE(RawDeflate::Inflate(compressed, payload.size() - 1, out, error));
    EXPECT_TRUE(out.empty());
}

TEST_F(GhostUntrustedInput, NoBytesIsFalseWithoutLog) {
    engine::LogCapture capture;
    GhostData data(1.0f);
    EXPECT_FALSE(data.OverrideFromBytes({}, true));
    EXPECT_FALSE(data.OverrideFromText("", true));
    EXPECT_TRUE(capture.Entries().empty());
}

TEST(GhostText, InvalidBase64IsATextError) {
    const std::string good = testing::MakeSampleRecording().GetText(true);
    // Putting a space in place of the first character keeps the length a multiple of 4, so the
    // length check cannot be what refuses that text. The expected message is the text error, as
    // decoding fails before the recording's fields are read.
    const std::string cases[] = {
        good + "\n",  // line break
        good.substr(0, 40) + "\r\n" + good.substr(40),
        " " + good.substr(1),             // whitespace
        good.substr(0, good.size() - 1),  // length not a multiple of 4
        "Zm9*",                           // outside the alphabet
        "Zm-_",                           // URL-safe alphabet
        "Z=9v",                           // padding in the middle
        "Zg==Zg==",                       // padding before the end
        "Z===",                           // three padding characters
    };
    for (const std::string& text : cases) {
        engine::LogCapture capture;
        GhostData data(1.0f);
        EXPECT_FALSE(data.OverrideFromText(text, true)) << text;
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "GhostData text error")) << text;
    }
}

TEST(GhostText, Base64StandardVectors) {
    // Lengths 0 to 6 go through each kind of padding. The last pair reaches the two symbols that
    // are not letters or digits: FB FF splits into 111110, 111111 and 1111 filled up with 00,
    // which are 62 '+', 63 '/' and 60 '8'.
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xFB\xFF", "+/8="},
    };
    for (const auto& [plain, text] : vectors) {
        const Bytes bytes(plain.begin(), plain.end());
        EXPECT_EQ(Base64::Encode(bytes), text);
        Bytes decoded;
        std::string error;
        ASSERT_TRUE(Base64::Decode(text, decoded, error)) << text << ": " << error;
        EXPECT_EQ(decoded, bytes) << text;
    }
}

TEST(GhostText, LongRecordingsStayOnOneLine) {
    // The decoder refuses line breaks, so an encoder that wrapped long output, as MIME encoders
    // do, would write text that could not be read back.
    const std::string text = testing::MakeSampleRecording(20000).GetText(false);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    GhostData data(1.0f);
    ASSERT_TRUE(data.OverrideFromText(text, false));
    EXPECT_EQ(data.recordedData.size(), 20000u);
}

}  // namespace
}  // namespace game
