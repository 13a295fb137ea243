/*
 * Builds a WAV file in memory by appending header fields and then samples to one byte vector, so
 * the order of calls is the file layout.
 */
#include "tools/sounds/WavWriter.h"

#include <cstring>

namespace tools::sounds {
namespace {

// Shifts put the low byte first on any host: 44100 (0xAC44) becomes 44 AC 00 00.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Copies exactly four characters and no terminator, hence the trailing space in "fmt ".
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

std::vector<std::uint8_t> EncodeWav16(const std::vector<std::int16_t>& samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts everything after this field: three samples give 6 data bytes, so 42 here and 50 in
    // total.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, static_cast<std::uint32_t>(sampleRate));
    PutU32(out, static_cast<std::uint32_t>(sampleRate) * 2);  // bytes per second
    PutU16(out, 2);                                           // bytes per frame
    PutU16(out, 16);                                          // bits per sample
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (std::int16_t s : samples) {
        // The cast keeps the two's complement bits: -2 becomes 0xFFFE, stored as FE FF.
        PutU16(out, static_cast<std::uint16_t>(s));
    }
    return out;
}

}  // namespace tools::sounds
