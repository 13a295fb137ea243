// Audio costs: mixing 64 playing voices into one 10 ms block at 48 kHz stereo
// (target under 0.5 ms on one core), decoding a race piece of the shipped
// data at load time (target under 150 ms), and the same piece streamed from its
// file into 10 ms blocks as the game plays it (and decoded against it).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/Mixer.h"

namespace {

using namespace engine;

std::shared_ptr<const AudioClip> Noise(int rate, int channels, double seconds, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> sample(-0.05f, 0.05f);
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate) * static_cast<std::size_t>(channels));
    for (float& s : samples) {
        s = sample(random);
    }
    return AudioClip::FromSamples("noise", rate, channels, std::move(samples)).clip;
}

// A race at its busiest: music and ghosts' loops in stereo at the output rate,
// riders' loops and effects in mono at 22.05 kHz, many of them pitched.
void BM_Mix64VoicesOneBlock(benchmark::State& state) {
    Mixer mixer({48000, 2});
    std::vector<std::unique_ptr<AudioVoice>> voices;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> pitch(0.7f, 1.4f);
    for (int i = 0; i < 64; ++i) {
        auto voice = std::make_unique<AudioVoice>(mixer, "voice");
        const bool stereo = i < 8;
        voice->SetClip(stereo ? Noise(48000, 2, 4.0, i) : Noise(22050, 1, 2.0, i));
        voice->SetLoop(true);
        voice->SetVolume(0.5f);
        if (i >= 32) {
            voice->SetPitch(pitch(random));
        }
        voice->Play();
        voices.push_back(std::move(voice));
    }
    std::vector<float> block(480 * 2);  // 10 ms
    for (auto _ : state) {
        mixer.Mix(block);
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["voices"] = static_cast<double>(mixer.SoundingCount());
}
BENCHMARK(BM_Mix64VoicesOneBlock)->Unit(benchmark::kMicrosecond);

std::filesystem::path RacePiece() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "data/Sounds/music_race_1.ogg";
}

// The race piece streamed from its file on the music voice, one 10 ms block a step;
// state.range(0) 1: streamed, 0: the piece decoded whole beforehand.
void BM_MusicBlock(benchmark::State& state) {
    const bool streamed = state.range(0) == 1;
    const AudioClipLoad clip =
        streamed ? AudioClip::StreamFromFile("music_race_1", RacePiece()) : AudioClip::FromFile(RacePiece());
    if (!clip) {
        state.SkipWithError(clip.error.c_str());
        return;
    }
    Mixer mixer({48000, 2});
    AudioVoice music(mixer, "music", "music");
    music.SetClip(clip.clip);
    music.SetLoop(true);
    music.Play();
    std::vector<float> block(480 * 2);
    for (auto _ : state) {
        mixer.Mix(block);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetLabel(streamed ? "streamed" : "decoded");
}
BENCHMARK(BM_MusicBlock)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The race piece of the shipped data, read once; decoding it is what loading pays.
void BM_DecodeRacePiece(benchmark::State& state) {
    const auto path = RacePiece();
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    double seconds = 0;
    for (auto _ : state) {
        const AudioClipLoad clip = AudioClip::FromBytes("music_race_1", bytes);
        if (!clip) {
            state.SkipWithError(clip.error.c_str());
            return;
        }
        seconds = clip.clip->Duration();
        benchmark::DoNotOptimize(clip.clip->Samples().data());
    }
    state.counters["clip_seconds"] = seconds;
}
BENCHMARK(BM_DecodeRacePiece)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
