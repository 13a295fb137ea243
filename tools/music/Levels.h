#pragma once

#include <cstddef>
#include <span>

// Listening by measurement: the numbers a mastering engineer checks on a clip.
namespace tools::music {

struct Levels {
    double peak = 0;          // largest absolute sample (1 = full scale)
    double rms = 0;           // root mean square over all channels
    double dcOffset = 0;      // the largest per-channel mean, absolute
    std::size_t clipped = 0;  // samples at or beyond full scale (|x| >= 0.9999)
    // The jump from the last frame back to the first (largest over channels),
    // and the largest jump between neighbouring frames within kSeamContext
    // frames on either side of that seam: a click shows as a seam jump well above
    // its neighbours.
    double seamStep = 0;
    double seamContextStep = 0;

    static constexpr std::size_t kSeamContext = 32;

    double PeakDb() const;
    double RmsDb() const;
};

// Interleaved samples of `channels` channels.
Levels Measure(std::span<const float> samples, int channels);

// Amplitude to decibels relative to full scale (-inf for 0).
double ToDb(double amplitude);

}  // namespace tools::music
