#include "tools/music/Mastering.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tools/music/Levels.h"

namespace tools::music {
namespace {

constexpr double kPi = 3.14159265358979323846;

// One pass of a "piece" whose notes ring on past its end: a decaying tone
// struck on every beat, the last one still sounding when the pass ends.
std::vector<float> RingingPass(std::size_t loopFrames, std::size_t tailFrames) {
    std::vector<float> out((loopFrames + tailFrames) * 2, 0.0f);
    const std::size_t beat = loopFrames / 4;
    for (std::size_t strike = 0; strike < 4; ++strike) {
        for (std::size_t i = 0; strike * beat + i < loopFrames + tailFrames; ++i) {
            const double t = static_cast<double>(i) / 48000.0;
            const auto s = static_cast<float>(0.3 * std::sin(2 * kPi * 110 * t) * std::exp(-t * 3));
            out[2 * (strike * beat + i)] += s;
            out[2 * (strike * beat + i) + 1] += 0.5f * s;
        }
    }
    return out;
}

// Cutting a pass at its end clicks (the last note stops dead, the first starts
// from silence); folding the tail back onto the start joins seamlessly, also
// when the tail is longer than the loop and wraps more than once.
TEST(Mastering, FoldingTheTailOntoTheStartMakesASeamlessLoop) {
    for (const std::size_t tail : {std::size_t{4000}, std::size_t{20000}}) {
        const std::size_t loop = 8000;
        const std::vector<float> pass = RingingPass(loop, tail);
        const std::vector<float> cut(pass.begin(), pass.begin() + static_cast<std::ptrdiff_t>(loop * 2));
        const Levels cutLevels = Measure(cut, 2);
        EXPECT_GT(cutLevels.seamStep, 4 * cutLevels.seamContextStep) << "the cut should click";

        const std::vector<float> folded = FoldLoop(pass, 2, loop);
        ASSERT_EQ(folded.size(), loop * 2);
        const Levels levels = Measure(folded, 2);
        EXPECT_LE(levels.seamStep, 1.2 * levels.seamContextStep) << "tail " << tail;
        double passSum = 0, foldedSum = 0;  // nothing is lost, only moved
        for (const float s : pass) {
            passSum += s;
        }
        for (const float s : folded) {
            foldedSum += s;
        }
        EXPECT_NEAR(passSum, foldedSum, 1e-3);
    }
}

TEST(Mastering, LevelsRemoveDcAndSetLoudnessUnderTheCeiling) {
    std::vector<float> samples;
    for (int i = 0; i < 48000; ++i) {
        const auto s = static_cast<float>(0.1 * std::sin(2 * kPi * 440 * i / 48000.0));
        samples.push_back(s + 0.05f);                 // left: a DC offset
        samples.push_back(i % 4800 == 0 ? 0.9f : s);  // right: a click now and then
    }
    const Levels before = Measure(samples, 2);
    EXPECT_NEAR(before.dcOffset, 0.05, 1e-3);
    EXPECT_NEAR(before.peak, 0.9, 1e-6);
    EXPECT_EQ(before.clipped, 0u);
    RemoveDc(samples, 2);
    EXPECT_LT(Measure(samples, 2).dcOffset, 1e-6);

    // Loud enough for -20 dB RMS without the clicks going over -1 dBFS? No: the ceiling wins.
    const double gain = LevelGain(samples, 2, -10.0, -1.0);
    ApplyGain(samples, gain);
    const Levels after = Measure(samples, 2);
    EXPECT_NEAR(after.PeakDb(), -1.0, 0.01);
    EXPECT_LT(after.RmsDb(), -10.0);
    // A quiet target is met exactly.
    ApplyGain(samples, LevelGain(samples, 2, -30.0, -1.0));
    EXPECT_NEAR(Measure(samples, 2).RmsDb(), -30.0, 0.01);

    std::vector<float> clipping = {1.0f, -1.0f, 0.5f, 0.2f};
    EXPECT_EQ(Measure(clipping, 2).clipped, 2u);
}

}  // namespace
}  // namespace tools::music
