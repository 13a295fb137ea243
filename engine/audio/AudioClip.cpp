/*
 * Turns WAV bytes or ready samples into a clip of interleaved floats. FromWavFile reads the file
 * and hands its bytes to FromWav, which has SDL decode and convert them. FromWav ends in
 * FromSamples, the one place that makes a clip and so the one that enforces its limits. Each stage
 * stops at the first problem with a message naming the clip.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

constexpr int kMaxSampleRate = 384000;

AudioClipLoad Fail(const std::string& name, const std::string& why) {
    return AudioClipLoad{nullptr, "Sound \"" + name + "\" cannot be read: " + why};
}

// SDL buffers freed however the function is left.
struct SdlWavBuffer {
    // Stays null when nothing was loaded, which SDL_FreeWAV ignores.
    Uint8* data = nullptr;
    ~SdlWavBuffer() { SDL_FreeWAV(data); }
};

}  // namespace

AudioClipLoad AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                     std::vector<float> samples) {
    if (channels != 1 && channels != 2) {
        return Fail(name,
                    "it has " + std::to_string(channels) + " channels (only mono and stereo are played)");
    }
    if (sampleRate <= 0 || sampleRate > kMaxSampleRate) {
        return Fail(name, "its sample rate " + std::to_string(sampleRate) + " is out of range");
    }
    // Five stereo samples would be two and a half frames, so they are turned down.
    if (samples.empty() || samples.size() % static_cast<std::size_t>(channels) != 0) {
        return Fail(name, "it holds no whole frames");
    }
    for (float& s : samples) {
        // NaN is replaced because clamp would let it through, and one NaN spoils every sum it is
        // mixed into.
        s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    }
    // The constructor is private and out of reach for make_shared, hence the plain new.
    return AudioClipLoad{std::shared_ptr<const AudioClip>(
                             new AudioClip(std::move(name), sampleRate, channels, std::move(samples))),
                         {}};
}

AudioClipLoad AudioClip::FromWav(std::string name, std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return Fail(name, "the file is empty");
    }
    SDL_RWops* rw =
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(std::min<std::size_t>(bytes.size(), INT32_MAX)));
    if (rw == nullptr) {
        return Fail(name, SDL_GetError());
    }
    SDL_AudioSpec spec{};
    SdlWavBuffer wav;
    Uint32 length = 0;
    // The 1 makes SDL close `rw` itself, on failure too, so it must not be closed again here.
    if (SDL_LoadWAV_RW(rw, 1, &spec, &wav.data, &length) == nullptr) {
        return Fail(name, std::string("not a readable WAV file (") + SDL_GetError() + ")");
    }
    // FromSamples tests this as well, but here it comes before the conversion work and keeps the
    // remainder taken below from dividing by zero.
    if (spec.channels != 1 && spec.channels != 2) {
        return Fail(
            name, "it has " + std::to_string(spec.channels) + " channels (only mono and stereo are played)");
    }
    if (spec.freq <= 0 || spec.freq > kMaxSampleRate) {
        return Fail(name, "its sample rate " + std::to_string(spec.freq) + " is out of range");
    }
    SDL_AudioCVT cvt;
    const int build = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS,
                                        spec.channels, spec.freq);
    if (build < 0) {
        return Fail(name, std::string("its sample format cannot be converted (") + SDL_GetError() + ")");
    }
    // SDL converts in place, so the buffer needs room for the largest stage: 1000 bytes of 16-bit
    // sound grow to 2000 bytes of float.
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) *
                              static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(buffer.data(), wav.data, length);
    std::size_t converted = length;
    // A result of 0 means the data is already in the wanted float format, and the copied bytes are
    // used as they are.
    if (build == 1) {
        cvt.buf = buffer.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0) {
            return Fail(name, std::string("its samples cannot be converted (") + SDL_GetError() + ")");
        }
        converted = static_cast<std::size_t>(cvt.len_cvt);
    }
    std::vector<float> samples(converted / sizeof(float));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
    if (samples.size() < spec.channels) {
        return Fail(name, "it holds no samples");
    }
    // Drops an incomplete last frame: 7 stereo samples become 6.
    samples.resize(samples.size() - samples.size() % spec.channels);
    return FromSamples(std::move(name), spec.freq, spec.channels, std::move(samples));
}

AudioClipLoad AudioClip::FromWavFile(const std::filesystem::path& path) {
    const std::string name = path.stem().string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Fail(name, "the file " + path.string() + " cannot be opened");
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromWav(name, bytes);
}

}  // namespace engine
