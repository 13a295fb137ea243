/*
 * Turns sound bytes or generated samples into shared clips that cannot be changed, or into an
 * error text naming the clip. File loads read the whole file into memory first, then pick the
 * decoder from its leading bytes. A failed step returns a null clip with its reason, which callers
 * pass on unchanged.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// The size test comes first so that short input answers false instead of being read past its end:
// "WAVE" at offset 8 needs at least 12 bytes.
bool StartsWith(std::span<const std::uint8_t> bytes, std::size_t offset, const char* magic) {
    const std::size_t length = std::strlen(magic);
    return bytes.size() >= offset + length && std::memcmp(bytes.data() + offset, magic, length) == 0;
}

}  // namespace

AudioClipLoad AudioClip::Failure(const std::string& name, const std::string& why) {
    return AudioClipLoad{nullptr, "Sound \"" + name + "\" cannot be read: " + why};
}

std::string AudioClip::LayoutProblem(int sampleRate, int channels) {
    if (channels != 1 && channels != 2) {
        return "it has " + std::to_string(channels) + " channels (only mono and stereo are played)";
    }
    if (sampleRate <= 0 || sampleRate > kMaxSampleRate) {
        return "its sample rate " + std::to_string(sampleRate) + " Hz is out of range";
    }
    return {};
}

AudioClipLoad AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                     std::vector<float> samples) {
    if (std::string problem = LayoutProblem(sampleRate, channels); !problem.empty()) {
        return Failure(name, problem);
    }
    // The layout check above has ruled out zero channels, so the remainder is defined. Five stereo
    // samples leave 1 over and are refused.
    if (samples.empty() || samples.size() % static_cast<std::size_t>(channels) != 0) {
        return Failure(name, "it holds no whole frames");
    }
    for (float& s : samples) {
        // Clamp would let NaN through, so non-finite values are caught first. Infinity also
        // becomes 0, not full scale, while 1.5 becomes 1.
        s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    }
    return AudioClipLoad{std::shared_ptr<const AudioClip>(
                             new AudioClip(std::move(name), sampleRate, channels, std::move(samples))),
                         {}};
}

AudioClipLoad AudioClip::FromBytes(std::string name, std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return Failure(name, "the file is empty");
    }
    if (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE")) {
        return FromWav(std::move(name), bytes);
    }
    if (StartsWith(bytes, 0, "OggS")) {
        return FromOggVorbis(std::move(name), bytes);
    }
    return Failure(name, "it is neither a WAV nor an Ogg Vorbis file");
}

namespace {

// True means only that the file opened: an empty file gives true and no bytes, which FromBytes
// then reports.
bool ReadFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

AudioClipLoad AudioClip::FromFile(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::vector<std::uint8_t> bytes;
    if (!ReadFile(path, bytes)) {
        return Failure(name, "the file cannot be opened");
    }
    return FromBytes(name, bytes);
}

AudioClipLoad AudioClip::StreamFromFile(std::string name, const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    if (!ReadFile(path, bytes)) {
        return Failure(name, "the file cannot be opened");
    }
    // The path goes along with the bytes because a streamed clip is later played from the file.
    if (StartsWith(bytes, 0, "OggS")) {
        return StreamOggVorbis(std::move(name), bytes, path);
    }
    return FromBytes(std::move(name), bytes);
}

}  // namespace engine
