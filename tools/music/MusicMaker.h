#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/music/FluidRender.h"
#include "tools/music/Levels.h"
#include "tools/music/Score.h"

// A piece as the game ships it: rendered, its tail folded onto its start, DC
// removed, levelled, encoded as Ogg Vorbis and measured again after decoding.
namespace tools::music {

inline constexpr float kMusicQuality = 0.3f;         // Vorbis quality, about 112 kbit/s
inline constexpr double kMusicRmsDb = -17.0;         // loudness aimed at (music sits under the effects)
inline constexpr double kMusicCeilingDb = -2.0;      // the peak allowed before encoding
inline constexpr double kMusicShippedPeakDb = -1.2;  // after decoding: the clips stay within -1 dBFS

struct MadePiece {
    std::vector<std::uint8_t> ogg;
    Levels levels;  // of the decoded file
};

// False, with the reason in error, when rendering or encoding fails or the peak
// cannot be brought under the ceiling.
bool MakePiece(const Score& score, const RenderSettings& settings, MadePiece& out, std::string& error);

}  // namespace tools::music
