/*
 * Connects the mixer to SDL's default output, where SDL's audio thread pulls samples through
 * Callback. Open fills in the request, stores the mixer and only then opens and unpauses the
 * device; Close undoes this in reverse and also cleans up after a failed open.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <span>
#include <string>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr Uint16 kBufferFrames = 1024;
}

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

bool SdlAudioDevice::Open(Mixer& mixer) {
    Close();
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Error(std::string("Audio is off: SDL audio cannot start (") + SDL_GetError() + ")");
            return false;
        }
        // Remembered so that Close shuts the audio subsystem down only if this device started it,
        // leaving one that was already running alone.
        _ownsSubsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = mixer.Format().sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(mixer.Format().channels);
    want.samples = kBufferFrames;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    _mixer = &mixer;
    SDL_AudioSpec have{};
    // The last 0 allows no format changes, so Callback gets floats at the mixer's rate and channel
    // count whatever the hardware uses.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (_device == 0) {
        Log::Error(std::string("Audio is off: no audio device can be opened (") + SDL_GetError() + ")");
        Close();
        return false;
    }
    Log::Info("Audio device \"" +
              std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + "\" plays " +
              std::to_string(have.freq) + " Hz, " + std::to_string(have.channels) + " channels");
    // SDL opens devices paused; callbacks begin here.
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void SdlAudioDevice::Close() {
    if (_device != 0) {
        // Closing waits for a running callback, so the mixer is not used after this.
        SDL_CloseAudioDevice(_device);
        _device = 0;
    }
    _mixer = nullptr;
    if (_ownsSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _ownsSubsystem = false;
    }
}

void SdlAudioDevice::Callback(void* userdata, std::uint8_t* stream, int length) {
    auto* self = static_cast<SdlAudioDevice*>(userdata);
    // SDL gives the length in bytes: 1024 stereo frames arrive as 8192, which makes 2048 floats.
    std::span<float> out(reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float));
    if (self->_mixer == nullptr) {
        std::fill(out.begin(), out.end(), 0.0f);
        return;
    }
    self->_mixer->Mix(out);
}

}  // namespace engine
