#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/Mixer.h"

namespace engine {

// The game's audio: the mixer, the device that plays it, the music voice and
// the listener's master volume. One lives for the whole run; the game reaches
// it through Main().
class AudioSystem {
  public:
    // Opens the device on the mixer; a device that fails to open is replaced by
    // a null device, so the game always runs (silently).
    explicit AudioSystem(std::unique_ptr<AudioDevice> device, AudioFormat format = {});
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // An SDL device, or a null device when headless (which decodes no streamed
    // music: Mixer::SetDecodeStreams(false)).
    static std::unique_ptr<AudioSystem> Create(bool headless);

    // The audio of the running game; set by whoever creates it (null until then).
    static AudioSystem* Main();
    static void SetMain(AudioSystem* system);

    Mixer& GetMixer() { return _mixer; }
    AudioDevice& Device() { return *_device; }
    // The kind of the music voice, as the null device records it.
    static constexpr std::string_view kMusicKind = "music";

    // The voice music plays on (looping by default; named and of kind "music").
    AudioVoice& Music() { return *_music; }
    // kind: what the voice plays, for the recording (see AudioVoice).
    std::unique_ptr<AudioVoice> CreateVoice(std::string name, std::string kind = {});

    // The listener's volume over everything: 0 silences, 1 is full.
    void SetMasterVolume(float volume) { _mixer.SetMasterVolume(volume); }
    float MasterVolume() const { return _mixer.MasterVolume(); }

    // Once per game frame with the unscaled frame time (drives the null device).
    void Update(double frameSeconds) { _device->Update(frameSeconds); }

  private:
    Mixer _mixer;  // first: outlives the device and the voices
    std::unique_ptr<AudioDevice> _device;
    std::unique_ptr<AudioVoice> _music;
};

}  // namespace engine
