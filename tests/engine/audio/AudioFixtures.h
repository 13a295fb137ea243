#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/music/OggWriter.h"

// Sound files made in memory for the audio tests: a tone as 16-bit PCM WAV (with
// any channel count, rate or claimed data size) or as Ogg Vorbis.
namespace engine::testing {

// Interleaved: a 440 Hz tone on every channel, at half scale.
inline std::vector<float> Tone(int channels, int sampleRate, std::size_t frames) {
    std::vector<float> samples;
    samples.reserve(frames * static_cast<std::size_t>(channels));
    for (std::size_t f = 0; f < frames; ++f) {
        const double t = static_cast<double>(f) / sampleRate;
        for (int c = 0; c < channels; ++c) {
            samples.push_back(static_cast<float>(0.5 * std::sin(2.0 * 3.14159265358979 * 440.0 * t + c)));
        }
    }
    return samples;
}

inline void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}
inline void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// A canonical PCM WAV; claimedDataSize (when not zero) is what the header says
// the data chunk holds, true or not.
inline std::vector<std::uint8_t> Wav(int channels, int sampleRate, std::size_t frames,
                                     std::uint32_t claimedDataSize = 0) {
    const std::vector<float> tone = Tone(std::max(channels, 1), std::max(sampleRate, 1), frames);
    const auto dataSize = static_cast<std::uint32_t>(tone.size() * 2);
    std::vector<std::uint8_t> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    Put32(out, 36 + dataSize);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, static_cast<std::uint32_t>(channels));
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
    Put16(out, static_cast<std::uint32_t>(channels * 2));
    Put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, claimedDataSize != 0 ? claimedDataSize : dataSize);
    for (const float s : tone) {
        Put16(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(std::lround(s * 32767.0))) & 0xffff);
    }
    return out;
}

inline std::vector<std::uint8_t> Ogg(int channels, int sampleRate, std::size_t frames) {
    std::string error;
    return tools::music::EncodeOggVorbis(Tone(channels, sampleRate, frames), channels, sampleRate, 0.4f,
                                         "tone", error);
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace engine::testing
