#pragma once

#include <cstdint>
#include <vector>

namespace tools::sounds {

// The bytes of a canonical 44-byte-header PCM WAV file: 16-bit mono samples.
std::vector<std::uint8_t> EncodeWav16(const std::vector<std::int16_t>& samples, int sampleRate);

}  // namespace tools::sounds
