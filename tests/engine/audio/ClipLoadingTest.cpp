#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/Mixer.h"
#include "tests/engine/audio/AudioFixtures.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using testing::Ogg;
using testing::Wav;
using Bytes = std::vector<std::uint8_t>;

// Signal to noise of a decoded clip against the tone it was made from, in dB.
double SnrDb(const std::vector<float>& reference, const std::vector<float>& decoded) {
    double signal = 0, noise = 0;
    for (std::size_t i = 0; i < std::min(reference.size(), decoded.size()); ++i) {
        signal += reference[i] * reference[i];
        noise += (reference[i] - decoded[i]) * (reference[i] - decoded[i]);
    }
    return 10 * std::log10(signal / std::max(noise, 1e-12));
}

// The format is read from the bytes: a file named .ogg holding a WAV (or the
// other way round) still loads, with its rate, channels and samples.
TEST(ClipLoading, WavAndOggVorbisAreToldApartByTheirContent) {
    testsupport::TempDir dir("audio-load");
    struct Case {
        const char* file;
        Bytes bytes;
        int channels;
        int rate;
        double minimumSnrDb;
    };
    const Case cases[] = {
        {"mono.wav", Wav(1, 22050, 11025), 1, 22050, 80},
        {"stereo-really-a-wav.ogg", Wav(2, 48000, 24000), 2, 48000, 80},
        {"music.ogg", Ogg(2, 48000, 24000), 2, 48000, 25},
        {"mono-really-an-ogg.wav", Ogg(1, 44100, 22050), 1, 44100, 25},
        {"no-extension", Ogg(2, 32000, 16000), 2, 32000, 25},
    };
    for (const Case& c : cases) {
        testing::WriteBytes(dir.Path() / c.file, c.bytes);
        const AudioClipLoad load = AudioClip::FromFile(dir.Path() / c.file);
        ASSERT_TRUE(load.Ok()) << c.file << ": " << load.error;
        const auto frames = static_cast<std::size_t>(c.rate / 2);  // every case holds half a second
        EXPECT_EQ(load.clip->Channels(), c.channels) << c.file;
        EXPECT_EQ(load.clip->SampleRate(), c.rate) << c.file;
        EXPECT_EQ(load.clip->FrameCount(), frames) << c.file;  // Vorbis keeps the exact length
        EXPECT_EQ(load.clip->Name(), (dir.Path() / c.file).string());
        EXPECT_GT(SnrDb(testing::Tone(c.channels, c.rate, frames), load.clip->Samples()), c.minimumSnrDb)
            << c.file;
    }
}

// A long piece decodes in parts on several threads; the parts join into exactly
// the samples one pass through the stream gives (here: a shipped race piece).
TEST(ClipLoading, ALongPieceDecodedInPartsEqualsOnePass) {
    const std::string path = SPLITSLOPE_SOURCE_DIR "/data/Sounds/music_race_3.ogg";
    const AudioClipLoad load = AudioClip::FromFile(path);
    ASSERT_TRUE(load.Ok()) << load.error;
    OggVorbis_File file;
    ASSERT_EQ(ov_fopen(path.c_str(), &file), 0);
    std::vector<float> onePass;
    float** pcm = nullptr;
    int section = 0;
    for (long n; (n = ov_read_float(&file, &pcm, 4096, &section)) > 0;) {
        for (long i = 0; i < n; ++i) {
            onePass.push_back(std::clamp(pcm[0][i], -1.0f, 1.0f));
            onePass.push_back(std::clamp(pcm[1][i], -1.0f, 1.0f));
        }
    }
    ov_clear(&file);
    EXPECT_GT(load.clip->Duration(), 90.0);
    EXPECT_TRUE(load.clip->Samples() == onePass);
}

// Bad input: every damaged, unplayable or missing file is an error naming the
// file and why; the game gets no clip, and a voice given none plays silence.
TEST(ClipLoading, ABadFileIsAnErrorNamingItAndPlaysSilence) {
    testsupport::TempDir dir("audio-bad");
    const Bytes wav = Wav(2, 22050, 4410);
    const Bytes ogg = Ogg(2, 44100, 44100);
    const auto cut = [](Bytes bytes, std::size_t size) {
        bytes.resize(std::min(size, bytes.size()));
        return bytes;
    };
    // The Ogg file without its last page (cut where that page starts).
    Bytes oggWithoutLastPage = ogg;
    for (std::size_t i = ogg.size() - 4; i > 0; --i) {
        if (std::equal(ogg.begin() + static_cast<std::ptrdiff_t>(i),
                       ogg.begin() + static_cast<std::ptrdiff_t>(i) + 4, "OggS")) {
            oggWithoutLastPage.resize(i);
            break;
        }
    }
    Bytes oggDamaged = ogg;
    for (std::size_t i = ogg.size() * 3 / 4; i < ogg.size() * 3 / 4 + 64; ++i) {
        oggDamaged[i] ^= 0x5a;
    }
    struct Case {
        const char* file;
        std::function<Bytes()> bytes;  // null: the file does not exist
        const char* why;
    };
    const Case cases[] = {
        {"missing.wav", nullptr, "cannot be opened"},
        {"empty.wav", [] { return Bytes{}; }, "the file is empty"},
        {"text.ogg", [] { return Bytes{'h', 'e', 'l', 'l', 'o', '\n'}; }, "neither a WAV nor an Ogg Vorbis"},
        {"header-only.wav", [&] { return cut(wav, 30); }, "not a readable WAV file"},
        {"truncated.wav", [&] { return cut(wav, wav.size() * 3 / 5); },
         "not a readable WAV file (Could not read"},
        {"lying-data-size.wav", [] { return Wav(2, 22050, 4410, 10'000'000); }, "(Could not read data"},
        {"half-a-frame.wav", [] { return Wav(2, 22050, 4410, 4410 * 4 - 1); }, "(Truncated data chunk"},
        {"six-channels.wav", [] { return Wav(6, 22050, 2205); }, "6 channels"},
        {"rate-zero.wav", [] { return Wav(1, 0, 2205); }, "(Invalid sample rate)"},
        {"absurd-rate.wav", [] { return Wav(1, 10'000'000, 2205); }, "sample rate 10000000 Hz"},
        {"no-samples.wav", [] { return Wav(1, 22050, 0); }, "no samples"},
        {"truncated.ogg", [&] { return cut(ogg, ogg.size() / 2); }, "truncated"},
        {"no-last-page.ogg", [&] { return oggWithoutLastPage; }, "truncated"},
        {"headers-cut.ogg", [&] { return cut(ogg, 120); }, "truncated"},
        {"damaged.ogg", [&] { return oggDamaged; }, "damaged"},
        {"three-channels.ogg", [] { return Ogg(3, 44100, 4410); }, "3 channels"},
    };
    Mixer mixer;
    AudioVoice voice(mixer, "test");
    std::vector<float> out(2 * 512);
    for (const Case& c : cases) {
        const std::filesystem::path path = dir.Path() / c.file;
        if (c.bytes) {
            testing::WriteBytes(path, c.bytes());
        }
        const AudioClipLoad load = AudioClip::FromFile(path);
        EXPECT_FALSE(load.Ok()) << c.file;
        EXPECT_NE(load.error.find(path.string()), std::string::npos) << c.file << ": " << load.error;
        const std::string why = load.error.substr(load.error.find("cannot be read:"));
        EXPECT_NE(why.find(c.why), std::string::npos) << c.file << ": " << load.error;

        voice.SetClip(load.clip);
        voice.Play();
        voice.PlayOneShot(load.clip);
        mixer.Mix(out);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; })) << c.file;
        EXPECT_EQ(mixer.SoundingCount(), 0u) << c.file;
    }
}

}  // namespace
}  // namespace engine
