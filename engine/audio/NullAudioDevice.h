#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MixerObserver.h"

namespace engine {

// The device of headless runs and tests: plays nothing, but renders the mixer
// as the game clock advances (so sounds end and free their voices exactly as
// they would on a speaker) and records what the game played: every sound
// started (clip, voice, kind, settings, time) and the master volume over time.
// Times are the mixer's: the sum of the frame times given to Update since the
// device opened, so with Update called every frame from the first one on they
// are the game's unscaled time.
class NullAudioDevice : public AudioDevice, private MixerObserver {
  public:
    NullAudioDevice() = default;
    ~NullAudioDevice() override;

    bool Open(Mixer& mixer) override;
    void Close() override;
    // Renders frameSeconds of audio (fractions of a frame carry over).
    void Update(double frameSeconds) override;
    std::string_view Name() const override { return "null"; }

    // Every sound started, in order.
    const std::vector<PlayedSound>& Played() const { return _played; }
    // The sounds started on voices of one kind (AudioSystem::kMusicKind: the music).
    std::vector<PlayedSound> PlayedOfKind(std::string_view kind) const;
    // How many sounds were started per voice kind.
    std::map<std::string, std::size_t> CountsByKind() const;
    // How many recorded sounds used the clip.
    std::size_t PlayCount(std::string_view clip) const;
    void ClearPlayed() { _played.clear(); }
    // The master volume when the device opened, then every change.
    const std::vector<MasterVolumeChange>& MasterVolumes() const { return _masterVolumes; }
    // The largest absolute sample of the last Update (0 when nothing sounded).
    float LastPeak() const { return _lastPeak; }

  private:
    void SoundStarted(const PlayedSound& played) override { _played.push_back(played); }
    void MasterVolumeChanged(const MasterVolumeChange& change) override { _masterVolumes.push_back(change); }

    Mixer* _mixer = nullptr;
    std::vector<PlayedSound> _played;
    std::vector<MasterVolumeChange> _masterVolumes;
    std::vector<float> _scratch;
    double _pendingFrames = 0;
    float _lastPeak = 0;
};

}  // namespace engine
