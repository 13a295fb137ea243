#pragma once

#include <string>

namespace engine {

// One sound started on the mixer, as the null device records it: which clip on
// which voice (and the voice's kind, the game's own word for what it plays:
// "music", "interface", "rider", "ghost", ...), at what settings, and when (the
// mixer's time in seconds).
struct PlayedSound {
    std::string clip;
    std::string voice;
    std::string kind;
    float volume = 1;        // the voice's volume times the one-shot's own volume
    float pitch = 1;         // likewise
    float masterVolume = 1;  // the listener's master volume at that moment (0: muted)
    bool loop = false;
    bool oneShot = false;
    double time = 0;
};

}  // namespace engine
