/*
 * Ties one mixer to one output device and keeps a looping music voice on it. Construction ends
 * with a device in place, falling back to the silent one, so callers need no check for missing
 * audio. The global pointer only refers to a system and does not own it.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
AudioSystem* g_main = nullptr;
}

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device, AudioFormat format)
    : _mixer(format), _device(std::move(device)) {
    // A null device takes the same fallback as one that fails to open, but without the warning.
    if (_device == nullptr || !_device->Open(_mixer)) {
        if (_device != nullptr) {
            Log::Warning("Audio falls back to the silent device");
        }
        _device = std::make_unique<NullAudioDevice>();
        _device->Open(_mixer);
    }
    _music = std::make_unique<AudioVoice>(_mixer, "music", std::string(kMusicKind));
    _music->SetLoop(true);
}

AudioSystem::~AudioSystem() {
    // Another system may have become the main one since, and its registration must survive this
    // destructor.
    if (g_main == this) {
        g_main = nullptr;
    }
    _music.reset();
    // Closed here while the mixer it pulls from still exists.
    _device->Close();
}

std::unique_ptr<AudioSystem> AudioSystem::Create(bool headless) {
    if (headless) {
        // Nobody listens: streamed music moves on as silence instead of being decoded.
        auto system = std::make_unique<AudioSystem>(std::make_unique<NullAudioDevice>());
        system->GetMixer().SetDecodeStreams(false);
        return system;
    }
    return std::make_unique<AudioSystem>(std::make_unique<SdlAudioDevice>());
}

AudioSystem* AudioSystem::Main() {
    return g_main;
}
void AudioSystem::SetMain(AudioSystem* system) {
    g_main = system;
}

std::unique_ptr<AudioVoice> AudioSystem::CreateVoice(std::string name, std::string kind) {
    return std::make_unique<AudioVoice>(_mixer, std::move(name), std::move(kind));
}

}  // namespace engine
