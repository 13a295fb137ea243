#pragma once

#include <string>
#include <vector>

#include "tools/music/Score.h"

// Plays a score through FluidSynth with a General MIDI SoundFont, sample-exactly
// (events are applied between blocks cut at their frames, no timer or driver), so
// the same score and SoundFont give the same samples every time.
namespace tools::music {

// Debian's fluid-soundfont-gm.
inline constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

struct RenderSettings {
    std::string soundFont = kDefaultSoundFont;  // a General MIDI .sf2 file
    int sampleRate = 48000;
    double tailSeconds = 6.0;  // rendered after the last bar, for reverb and releases
    double gain = 0.35;        // the synthesiser's master gain
};

// One pass of the score plus the tail, as interleaved stereo floats: the first
// Seconds() × sampleRate frames are the piece, the rest its tail. Empty, with the
// reason in error, when FluidSynth or the SoundFont cannot be loaded.
std::vector<float> RenderScore(const Score& score, const RenderSettings& settings, std::string& error);

}  // namespace tools::music
