#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools::music {

// Encodes interleaved float samples (one or more channels) as an Ogg Vorbis file
// at a variable bit rate of the given quality (-0.1 to 1; 0.3 is about 112 kbit/s
// for stereo music). The stream's serial number is fixed, so the same samples give
// the same bytes. Empty, with the reason in error, when libvorbis refuses.
std::vector<std::uint8_t> EncodeOggVorbis(const std::vector<float>& interleaved, int channels, int sampleRate,
                                          float quality, const std::string& title, std::string& error);

}  // namespace tools::music
