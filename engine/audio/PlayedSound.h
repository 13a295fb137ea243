#pragma once

#include <string>

namespace engine {

// One sound started on the mixer, as the null backend records it for tests:
// which clip on which voice, at what settings, and when (mixer time in seconds).
struct PlayedSound {
    std::string clip;
    std::string voice;
    float volume = 1;        // the voice's volume times the one-shot's own volume
    float pitch = 1;         // likewise
    float masterVolume = 1;  // the listener's master volume at that moment
    bool loop = false;
    bool oneShot = false;
    double time = 0;
};

}  // namespace engine
