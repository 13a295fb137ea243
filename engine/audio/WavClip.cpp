// WAV files through SDL's reader, converted to float samples.
#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// SDL buffers freed however the function is left.
struct SdlWavBuffer {
    // Null until a load succeeds, which SDL_FreeWAV accepts.
    Uint8* data = nullptr;
    ~SdlWavBuffer() { SDL_FreeWAV(data); }
};

}  // namespace

AudioClipLoad AudioClip::FromWav(std::string name, std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return Failure(name, "the file is empty");
    }
    // A data chunk that claims more bytes than the file holds is refused rather
    // than played short ("strict" still ignores the often wrong RIFF size).
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    // SDL takes the size as an int, so it is capped at INT32_MAX before the cast.
    SDL_RWops* rw =
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(std::min<std::size_t>(bytes.size(), INT32_MAX)));
    if (rw == nullptr) {
        return Failure(name, SDL_GetError());
    }
    SDL_AudioSpec spec{};
    SdlWavBuffer wav;
    Uint32 length = 0;
    // The 1 hands rw to SDL, which closes it on success and failure alike.
    if (SDL_LoadWAV_RW(rw, 1, &spec, &wav.data, &length) == nullptr) {
        return Failure(name, std::string("not a readable WAV file (") + SDL_GetError() + ")");
    }
    if (std::string problem = LayoutProblem(spec.freq, spec.channels); !problem.empty()) {
        return Failure(name, problem);
    }
    if (length == 0) {
        return Failure(name, "it holds no samples");
    }
    SDL_AudioCVT cvt;
    // Channels and rate stay the same, so only the sample format changes. The result is 1 when a
    // conversion is needed, 0 when the samples are already native floats and negative on error.
    const int build = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS,
                                        spec.channels, spec.freq);
    if (build < 0) {
        return Failure(name, std::string("its sample format cannot be converted (") + SDL_GetError() + ")");
    }
    // SDL converts in place, so the buffer must hold the data at its largest: 1000 bytes with a
    // len_mult of 2 need 2000.
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) *
                              static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(buffer.data(), wav.data, length);
    std::size_t converted = length;
    if (build == 1) {
        cvt.buf = buffer.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0) {
            return Failure(name, std::string("its samples cannot be converted (") + SDL_GetError() + ")");
        }
        converted = static_cast<std::size_t>(cvt.len_cvt);
    }
    // Copied as bytes into real floats; a remainder shorter than one float is dropped.
    std::vector<float> samples(converted / sizeof(float));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
    // Fewer samples than channels do not make even one frame.
    if (samples.size() < spec.channels) {
        return Failure(name, "it holds no samples");
    }
    // Drops an incomplete last frame: 7 stereo samples become 6.
    samples.resize(samples.size() - samples.size() % spec.channels);
    return FromSamples(std::move(name), spec.freq, spec.channels, std::move(samples));
}

}  // namespace engine
