#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/PlayedSound.h"

namespace engine {

// The device of headless runs and tests: plays nothing, but renders the mixer
// as the game clock advances (so sounds end and free their voices exactly as
// they would on a speaker) and records every sound that was started.
class NullAudioDevice : public AudioDevice {
  public:
    NullAudioDevice() = default;
    ~NullAudioDevice() override;

    bool Open(Mixer& mixer) override;
    void Close() override;
    // Renders frameSeconds of audio (fractions of a frame carry over).
    void Update(double frameSeconds) override;
    std::string_view Name() const override { return "null"; }

    const std::vector<PlayedSound>& Played() const { return _played; }
    // How many recorded sounds used the clip.
    std::size_t PlayCount(std::string_view clip) const;
    void ClearPlayed() { _played.clear(); }
    // The largest absolute sample of the last Update (0 when nothing sounded).
    float LastPeak() const { return _lastPeak; }

  private:
    Mixer* _mixer = nullptr;
    std::vector<PlayedSound> _played;
    std::vector<float> _scratch;
    double _pendingFrames = 0;
    float _lastPeak = 0;
};

}  // namespace engine
