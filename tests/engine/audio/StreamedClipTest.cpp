#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/OggVorbisStream.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioFixtures.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// Renders `seconds` of one looping voice playing the clip at a pitch, in 10 ms blocks.
std::vector<float> Render(const std::shared_ptr<const AudioClip>& clip, float pitch, double seconds,
                          bool loop = true) {
    Mixer mixer;
    AudioVoice voice(mixer, "music");
    voice.SetClip(clip);
    voice.SetLoop(loop);
    voice.SetPitch(pitch);
    voice.Play();
    const auto channels = static_cast<std::size_t>(mixer.Format().channels);
    const auto blockFrames = static_cast<std::size_t>(mixer.Format().sampleRate / 100);
    std::vector<float> out;
    std::vector<float> block(blockFrames * channels);
    for (double t = 0; t < seconds; t += 0.01) {
        mixer.Mix(block);
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

// A streamed piece sounds exactly as the same piece decoded whole: through loops
// (the last frame blends into the first), resampled up and down, mono and stereo.
TEST(StreamedClip, PlaysTheSameSamplesAsTheDecodedClipThroughItsLoops) {
    testsupport::TempDir dir("audio-stream");
    struct Case {
        int channels;
        int rate;
        float pitch;
    };
    const Case cases[] = {{2, 48000, 1.0f}, {2, 44100, 1.5f}, {1, 22050, 0.75f}, {2, 48000, 2.3f}};
    for (const Case& c : cases) {
        const std::filesystem::path path = dir.Path() / "piece.ogg";
        // Long enough for several decoding windows, short enough to loop twice in the render.
        testing::WriteBytes(path, testing::Ogg(c.channels, c.rate, static_cast<std::size_t>(c.rate) * 3 / 2));
        const AudioClipLoad decoded = AudioClip::FromFile(path);
        const AudioClipLoad streamed = AudioClip::StreamFromFile("piece", path);
        ASSERT_TRUE(decoded.Ok() && streamed.Ok()) << decoded.error << streamed.error;
        EXPECT_TRUE(streamed.clip->IsStreamed());
        EXPECT_TRUE(streamed.clip->Samples().empty()) << "nothing decoded at load";
        EXPECT_EQ(streamed.clip->FrameCount(), decoded.clip->FrameCount());
        EXPECT_EQ(streamed.clip->Channels(), c.channels);
        EXPECT_EQ(streamed.clip->SampleRate(), c.rate);

        const std::vector<float> expected = Render(decoded.clip, c.pitch, 4.0);
        const std::vector<float> got = Render(streamed.clip, c.pitch, 4.0);
        ASSERT_EQ(got.size(), expected.size());
        EXPECT_TRUE(std::equal(got.begin(), got.end(), expected.begin()))
            << c.channels << " ch, " << c.rate << " Hz, pitch " << c.pitch;
        EXPECT_GT(*std::max_element(got.begin(), got.end()), 0.3f) << "it sounds";
    }
}

// Reading on keeps one window of frames however long the piece; going back seeks.
TEST(StreamedClip, ReadsForwardInOneWindowAndSeeksBack) {
    testsupport::TempDir dir("audio-stream-window");
    const std::filesystem::path path = dir.Path() / "piece.ogg";
    testing::WriteBytes(path, testing::Ogg(2, 48000, 48000 * 2));
    const AudioClipLoad decoded = AudioClip::FromFile(path);
    const AudioClipLoad streamed = AudioClip::StreamFromFile("piece", path);
    ASSERT_TRUE(decoded.Ok() && streamed.Ok());
    OggVorbisStream stream(streamed.clip);
    const std::vector<float>& all = decoded.clip->Samples();
    for (const std::size_t index :
         {std::size_t{0}, std::size_t{1}, std::size_t{5000}, std::size_t{95999}, std::size_t{17},
          std::size_t{60000}, std::size_t{60001}, std::size_t{0}}) {
        const float* frame = stream.Frame(index);
        EXPECT_EQ(frame[0], all[index * 2]) << index;
        EXPECT_EQ(frame[1], all[index * 2 + 1]) << index;
    }
    EXPECT_FALSE(stream.Failed());
}

// A streamed file that goes away after loading: the voice plays silence and says so
// once; a file that was bad to begin with is the same error as a decoded load's.
TEST(StreamedClip, AFileThatCannotBeReadPlaysSilence) {
    testsupport::TempDir dir("audio-stream-gone");
    const std::filesystem::path path = dir.Path() / "piece.ogg";
    const std::vector<std::uint8_t> ogg = testing::Ogg(2, 48000, 48000);
    testing::WriteBytes(path, ogg);
    const AudioClipLoad streamed = AudioClip::StreamFromFile("data/Sounds/piece.ogg", path);
    ASSERT_TRUE(streamed.Ok());
    std::filesystem::remove(path);
    LogCapture log;
    const std::vector<float> out = Render(streamed.clip, 1.0f, 0.5);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; }));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "\"data/Sounds/piece.ogg\" stops streaming, playing silence"));

    const std::vector<std::uint8_t> cut(ogg.begin(),
                                        ogg.begin() + static_cast<std::ptrdiff_t>(ogg.size() / 2));
    testing::WriteBytes(path, cut);
    const AudioClipLoad truncated = AudioClip::StreamFromFile("cut.ogg", path);
    EXPECT_FALSE(truncated.Ok());
    EXPECT_NE(truncated.error.find("truncated"), std::string::npos) << truncated.error;
    EXPECT_FALSE(AudioClip::StreamFromFile("missing.ogg", dir.Path() / "missing.ogg").Ok());
    // Not Ogg: loaded whole as usual.
    testing::WriteBytes(path, testing::Wav(1, 22050, 2205));
    const AudioClipLoad wav = AudioClip::StreamFromFile("tone.wav", path);
    ASSERT_TRUE(wav.Ok()) << wav.error;
    EXPECT_FALSE(wav.clip->IsStreamed());
}

// Without decoding (a headless game) a streamed voice keeps time: it loops, or ends
// after its length, in silence.
TEST(StreamedClip, UndecodedItKeepsTimeInSilence) {
    testsupport::TempDir dir("audio-stream-silent");
    const std::filesystem::path path = dir.Path() / "piece.ogg";
    testing::WriteBytes(path, testing::Ogg(2, 48000, 24000));  // half a second
    const AudioClipLoad streamed = AudioClip::StreamFromFile("piece", path);
    ASSERT_TRUE(streamed.Ok());
    for (const bool loop : {true, false}) {
        Mixer mixer;
        mixer.SetDecodeStreams(false);
        AudioVoice voice(mixer, "music");
        voice.SetClip(streamed.clip);
        voice.SetLoop(loop);
        voice.Play();
        std::vector<float> block(2 * 480 * 30);  // 0.3 s
        mixer.Mix(block);
        EXPECT_TRUE(voice.IsPlaying());
        EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](float s) { return s == 0.0f; }));
        mixer.Mix(block);  // 0.6 s: past the end
        EXPECT_EQ(voice.IsPlaying(), loop);
        EXPECT_NEAR(mixer.Position(voice.Id()), loop ? 0.1 : 0.0, 1e-6);
    }
}

}  // namespace
}  // namespace engine
