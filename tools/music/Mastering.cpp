/*
 * Takes interleaved samples through loop folding, mean removal and levelling, each step working on
 * what the one before left. LevelGain only measures and returns a factor; nothing gets louder or
 * quieter until ApplyGain multiplies it in.
 */
#include "tools/music/Mastering.h"

#include <algorithm>
#include <cmath>

#include "tools/music/Levels.h"

namespace tools::music {

std::vector<float> FoldLoop(const std::vector<float>& rendered, int channels, std::size_t loopFrames) {
    const auto stride = static_cast<std::size_t>(channels);
    const std::size_t loopSamples = loopFrames * stride;
    std::vector<float> loop(loopSamples, 0.0f);
    if (loopSamples == 0) {
        return loop;
    }
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        // loopSamples is a whole number of frames, so wrapping keeps channels apart: in stereo
        // with 4 loop frames, sample 9 (frame 4, right) lands on sample 1 (frame 0, right).
        loop[i % loopSamples] += rendered[i];
    }
    return loop;
}

void RemoveDc(std::vector<float>& samples, int channels) {
    const auto stride = static_cast<std::size_t>(channels);
    const std::size_t frames = samples.size() / stride;
    if (frames == 0) {
        return;
    }
    for (std::size_t c = 0; c < stride; ++c) {
        double sum = 0;
        for (std::size_t f = 0; f < frames; ++f) {
            sum += samples[f * stride + c];
        }
        const auto mean = static_cast<float>(sum / static_cast<double>(frames));
        for (std::size_t f = 0; f < frames; ++f) {
            samples[f * stride + c] -= mean;
        }
    }
}

double LevelGain(const std::vector<float>& samples, int channels, double targetRmsDb, double peakCeilingDb) {
    const Levels levels = Measure(samples, channels);
    // Silence would divide by zero below, so it keeps unit gain.
    if (levels.peak <= 0) {
        return 1.0;
    }
    const double byLoudness = std::pow(10.0, targetRmsDb / 20.0) / levels.rms;
    const double byPeak = std::pow(10.0, peakCeilingDb / 20.0) / levels.peak;
    // The smaller gain meets both limits: RMS 0.1 for -17 dB allows 1.41, but peak 0.8 under -2 dB
    // allows only 0.99, so 0.99 wins.
    return std::min(byLoudness, byPeak);
}

void ApplyGain(std::vector<float>& samples, double gain) {
    for (float& s : samples) {
        s = static_cast<float>(s * gain);
    }
}

}  // namespace tools::music
