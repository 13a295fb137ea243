#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/audio/AudioVoice.h"

namespace engine {
namespace {

std::shared_ptr<const AudioClip> NoiseClip(int rate, int channels, std::size_t frames, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> sample(-0.3f, 0.3f);
    std::vector<float> samples(frames * static_cast<std::size_t>(channels));
    for (float& s : samples) {
        s = sample(random);
    }
    return AudioClip::FromSamples("noise", rate, channels, std::move(samples)).clip;
}

struct VoiceCase {
    int rate;
    int channels;
    std::size_t frames;
    float pitch;
    float volume;
    bool loop;
};

// What the mixer must render for one voice: the clip read at steps of pitch ×
// clip rate / output rate, linearly interpolated (a looping clip interpolates
// its last frame towards its first), mono clips on both sides, stereo clips
// averaged for mono output, silence once a clip that does not loop has ended.
std::vector<float> Reference(const AudioClip& clip, const VoiceCase& v, const AudioFormat& out,
                             std::size_t frames) {
    std::vector<float> result(frames * static_cast<std::size_t>(out.channels), 0.0f);
    const double step = v.pitch * clip.SampleRate() / static_cast<double>(out.sampleRate);
    const std::size_t n = clip.FrameCount();
    const auto& s = clip.Samples();
    const auto c = static_cast<std::size_t>(clip.Channels());
    double position = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const auto i0 = static_cast<std::size_t>(position);
        const double frac = position - static_cast<double>(i0);
        const std::size_t i1 = i0 + 1 < n ? i0 + 1 : (v.loop ? 0 : i0);
        const double left = s[i0 * c] + (s[i1 * c] - s[i0 * c]) * frac;
        const double right = c == 2 ? s[i0 * c + 1] + (s[i1 * c + 1] - s[i0 * c + 1]) * frac : left;
        if (out.channels == 2) {
            result[2 * i] = static_cast<float>(left * v.volume);
            result[2 * i + 1] = static_cast<float>(right * v.volume);
        } else {
            result[i] = static_cast<float>(0.5 * (left + right) * v.volume);
        }
        position += step;
        if (position >= static_cast<double>(n)) {
            if (!v.loop) {
                break;
            }
            position = std::fmod(position, static_cast<double>(n));
        }
    }
    return result;
}

// Every kind of voice (rates that need resampling, pitch, mono and stereo
// clips, loops and clips that end) renders as the reference says, also when the
// device asks for blocks of odd sizes, and voices add up under the master volume.
TEST(Mixer, RendersEveryVoiceAsResampledInterpolatedAndSummed) {
    const VoiceCase voices[] = {
        {48000, 2, 700, 1.0f, 0.8f, true},  {22050, 1, 300, 1.0f, 0.5f, false},
        {44100, 2, 500, 1.37f, 0.6f, true}, {22050, 1, 400, 0.61f, 1.0f, true},
        {48000, 1, 900, 2.0f, 0.7f, false}, {32000, 2, 257, 0.99f, 0.9f, false},
    };
    for (const int outChannels : {2, 1}) {
        const AudioFormat format{48000, outChannels};
        const std::size_t frames = 2000;
        const float master = 0.75f;
        Mixer mixer(format);
        mixer.SetMasterVolume(master);
        std::vector<float> expected(frames * static_cast<std::size_t>(outChannels), 0.0f);
        std::vector<std::unique_ptr<AudioVoice>> held;
        unsigned seed = 1;
        for (const VoiceCase& v : voices) {
            auto clip = NoiseClip(v.rate, v.channels, v.frames, seed++);
            const std::vector<float> one = Reference(*clip, v, format, frames);
            for (std::size_t i = 0; i < expected.size(); ++i) {
                expected[i] += one[i];
            }
            held.push_back(std::make_unique<AudioVoice>(mixer, "v"));
            held.back()->SetClip(clip);
            held.back()->SetLoop(v.loop);
            held.back()->SetPitch(v.pitch);
            held.back()->SetVolume(v.volume);
            held.back()->Play();
        }
        std::vector<float> mixed;
        for (std::size_t done = 0; done < frames;) {
            const std::size_t block = std::min<std::size_t>(frames - done, 97 + done % 13);
            std::vector<float> out(block * static_cast<std::size_t>(outChannels));
            mixer.Mix(out);
            mixed.insert(mixed.end(), out.begin(), out.end());
            done += block;
        }
        ASSERT_EQ(mixed.size(), expected.size());
        for (std::size_t i = 0; i < mixed.size(); ++i) {
            ASSERT_NEAR(mixed[i], std::clamp(expected[i] * master, -1.0f, 1.0f), 2e-5f)
                << outChannels << " channel(s), sample " << i;
        }
        EXPECT_EQ(mixer.SoundingCount(), 3u) << "the three looping voices play on";
    }
}

// One-shots follow their voice's volume and pitch and free themselves when done.
TEST(Mixer, OneShotsScaleWithTheirVoiceAndEnd) {
    Mixer mixer({8000, 1});
    AudioVoice voice(mixer, "ui");
    voice.SetVolume(0.5f);
    voice.SetPitch(2.0f);
    voice.PlayOneShot(AudioClip::FromSamples("click", 8000, 1, std::vector<float>(800, 0.4f)).clip, 0.5f);
    std::vector<float> out(300);
    mixer.Mix(out);
    EXPECT_FLOAT_EQ(out[10], 0.4f * 0.5f * 0.5f);
    EXPECT_EQ(mixer.SoundingCount(), 1u);
    mixer.Mix(out);  // 800 frames at pitch 2 end after 400
    EXPECT_FLOAT_EQ(out[99], 0.1f);
    EXPECT_FLOAT_EQ(out[101], 0.0f);
    EXPECT_EQ(mixer.SoundingCount(), 0u);
}

}  // namespace
}  // namespace engine
