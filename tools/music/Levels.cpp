/*
 * Measures interleaved samples in one pass for peak, clipping, loudness and offset, then compares
 * the jump across the loop point with the jumps near it. Levels holds linear amplitudes, and ToDb
 * converts them on request.
 */
#include "tools/music/Levels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace tools::music {

// Full scale (1.0) is 0 dB and 0.5 is about -6 dB; silence gives minus infinity.
double ToDb(double amplitude) {
    return amplitude > 0 ? 20.0 * std::log10(amplitude) : -std::numeric_limits<double>::infinity();
}

double Levels::PeakDb() const {
    return ToDb(peak);
}
double Levels::RmsDb() const {
    return ToDb(rms);
}

Levels Measure(std::span<const float> samples, int channels) {
    Levels levels;
    // A channel count below 1 is treated as mono, and an incomplete last frame is ignored.
    const auto stride = static_cast<std::size_t>(std::max(1, channels));
    const std::size_t frames = samples.size() / stride;
    if (frames == 0) {
        return levels;
    }
    std::vector<double> sums(stride, 0.0);
    double squares = 0;
    for (std::size_t i = 0; i < frames * stride; ++i) {
        const double s = samples[i];
        levels.peak = std::max(levels.peak, std::abs(s));
        levels.clipped += std::abs(s) >= 0.9999 ? 1 : 0;
        squares += s * s;
        sums[i % stride] += s;
    }
    levels.rms = std::sqrt(squares / static_cast<double>(frames * stride));
    for (const double sum : sums) {
        // Averaged per channel, so offsets of +0.1 and -0.1 report 0.1 and do not cancel.
        levels.dcOffset = std::max(levels.dcOffset, std::abs(sum / static_cast<double>(frames)));
    }
    // Steps between frames f-1 and f, indexed around the loop (step 0 is the seam).
    auto step = [&](std::size_t f) {
        // Adding frames first keeps the unsigned index from wrapping below zero: with 100 frames,
        // frame 0 follows 99.
        const std::size_t previous = (f + frames - 1) % frames;
        double largest = 0;
        for (std::size_t c = 0; c < stride; ++c) {
            largest = std::max(largest, std::abs(static_cast<double>(samples[f * stride + c]) -
                                                 samples[previous * stride + c]));
        }
        return largest;
    };
    levels.seamStep = step(0);
    // Halving keeps both sides apart and off the seam: five frames allow k up to 2, giving steps
    // 1, 4, 2 and 3.
    const std::size_t context = std::min(Levels::kSeamContext, (frames - 1) / 2);
    for (std::size_t k = 1; k <= context; ++k) {
        levels.seamContextStep = std::max({levels.seamContextStep, step(k), step(frames - k)});
    }
    return levels;
}

}  // namespace tools::music
