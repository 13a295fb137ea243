#pragma once

namespace engine {

// The format the mixer renders: interleaved float frames at a sample rate.
// One channel (mono) or two (stereo, left then right).
struct AudioFormat {
    int sampleRate = 48000;
    int channels = 2;
};

}  // namespace engine
