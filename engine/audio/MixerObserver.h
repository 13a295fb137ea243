#pragma once

#include "engine/audio/PlayedSound.h"

namespace engine {

// The listener's master volume from a moment on (mixer time in seconds).
struct MasterVolumeChange {
    double time = 0;
    float volume = 1;
};

// Told what the game asks of the mixer, on the thread that asks (the null
// device records it for tests and the run report).
class MixerObserver {
  public:
    virtual ~MixerObserver() = default;
    // Every Play and PlayOneShot that starts a sound.
    virtual void SoundStarted(const PlayedSound& played) = 0;
    // Every master volume set that changes it.
    virtual void MasterVolumeChanged(const MasterVolumeChange& change) = 0;
};

}  // namespace engine
