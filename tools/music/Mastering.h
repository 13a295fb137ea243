#pragma once

#include <cstddef>
#include <vector>

// Turning a rendering into a clip the game loops: the tail folded onto the start,
// no DC, and a level set by loudness under a peak ceiling.
namespace tools::music {

// A rendering of one pass of a looping piece plus the tail that rings on after
// it (reverb, releases): the tail is added onto the start, so the clip of
// loopFrames frames sounds, looped, exactly as the piece played round and round.
// A tail longer than the loop wraps again.
std::vector<float> FoldLoop(const std::vector<float>& rendered, int channels, std::size_t loopFrames);

// Subtracts each channel's mean (a constant, so a loop stays seamless).
void RemoveDc(std::vector<float>& samples, int channels);

// The gain that brings the samples' RMS to targetRmsDb without their peak going
// over peakCeilingDb (both in dB of full scale).
double LevelGain(const std::vector<float>& samples, int channels, double targetRmsDb, double peakCeilingDb);

void ApplyGain(std::vector<float>& samples, double gain);

}  // namespace tools::music
