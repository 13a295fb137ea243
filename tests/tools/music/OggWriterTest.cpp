/*
 * Encodes a short stereo signal to Ogg Vorbis in memory, decodes it with the engine's AudioClip
 * and compares the two sample by sample, then checks that unusable input gives no bytes and a
 * reason in error.
 */
#include "tools/music/OggWriter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"

namespace tools::music {
namespace {

// What the tool writes, the game reads: same length and layout, close to the
// original, and the same bytes every time (so re-rendering unchanged music
// changes no file).
TEST(OggWriter, EncodedMusicDecodesInTheGameAsWritten) {
    // Interleaved stereo, 72000 frames or 1.5 seconds. Each channel has its own tone, so swapped
    // channels would show up as noise.
    std::vector<float> music;
    for (int i = 0; i < 48000 * 3 / 2; ++i) {
        const double t = i / 48000.0;
        music.push_back(static_cast<float>(0.3 * std::sin(2 * 3.14159265 * 330 * t)));
        music.push_back(static_cast<float>(0.3 * std::sin(2 * 3.14159265 * 495 * t)));
    }
    std::string error;
    const std::vector<std::uint8_t> bytes = EncodeOggVorbis(music, 2, 48000, 0.3f, "test", error);
    ASSERT_FALSE(bytes.empty()) << error;
    // A random stream serial number in the Ogg pages would break this equality.
    EXPECT_EQ(EncodeOggVorbis(music, 2, 48000, 0.3f, "test", error), bytes);

    const engine::AudioClipLoad clip = engine::AudioClip::FromBytes("test", bytes);
    ASSERT_TRUE(clip.Ok()) << clip.error;
    EXPECT_EQ(clip.clip->Channels(), 2);
    EXPECT_EQ(clip.clip->SampleRate(), 48000);
    // Codec padding must not survive decoding, and the loop below indexes both buffers by this
    // size.
    ASSERT_EQ(clip.clip->Samples().size(), music.size());
    double signal = 0, noise = 0;
    for (std::size_t i = 0; i < music.size(); ++i) {
        signal += music[i] * music[i];
        noise += (music[i] - clip.clip->Samples()[i]) * (music[i] - clip.clip->Samples()[i]);
    }
    // Over 30 dB means the error holds less than a thousandth of the signal's energy.
    EXPECT_GT(10 * std::log10(signal / noise), 30.0);

    // Three samples over two channels make one and a half frames.
    EXPECT_TRUE(EncodeOggVorbis({0.0f, 0.0f, 0.0f}, 2, 48000, 0.3f, "x", error).empty());
    EXPECT_NE(error.find("whole frames"), std::string::npos);
    EXPECT_TRUE(EncodeOggVorbis(music, 2, 0, 0.3f, "x", error).empty());
    EXPECT_NE(error.find("cannot encode"), std::string::npos);
}

}  // namespace
}  // namespace tools::music
