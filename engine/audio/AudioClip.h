#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// The outcome of loading a clip: the clip, or why it could not be read.
struct AudioClipLoad {
    std::shared_ptr<const AudioClip> clip;
    std::string error;  // empty when clip is set

    bool Ok() const { return clip != nullptr; }
    explicit operator bool() const { return Ok(); }
};

// A sound held in memory as interleaved float samples in [-1, 1], mono or stereo,
// at its own sample rate (the mixer resamples), or, for long pieces (the music),
// streamed: kept in its Ogg Vorbis file and decoded by each voice as it plays
// (OggVorbisStream), so it costs a little memory however long it is. Clips are
// shared between voices and never change once made.
class AudioClip {
  public:
    // Reads a sound file's bytes, WAV or Ogg Vorbis, told apart by their content
    // (not by the file name). One or two channels, 1 Hz to 384 kHz. A missing,
    // empty, truncated or otherwise malformed file is an error naming the clip,
    // never a crash.
    static AudioClipLoad FromBytes(std::string name, std::span<const std::uint8_t> bytes);
    // Reads a file; the clip is named by the path as given.
    static AudioClipLoad FromFile(const std::filesystem::path& path);
    // WAV: PCM 8/16/24/32-bit, float or ADPCM. A data size larger than the file
    // holds (a truncated file, or a header that lies) is an error.
    static AudioClipLoad FromWav(std::string name, std::span<const std::uint8_t> bytes);
    // Ogg Vorbis, decoded whole. A stream that ends without its last page
    // (truncated) or has a hole in it is an error.
    static AudioClipLoad FromOggVorbis(std::string name, std::span<const std::uint8_t> bytes);
    // Checked Ogg Vorbis bytes of the file at path, as a streamed clip.
    static AudioClipLoad StreamOggVorbis(std::string name, std::span<const std::uint8_t> bytes,
                                         const std::filesystem::path& path);
    // A sound file for playing from the file (the music): Ogg Vorbis is read and
    // checked as FromOggVorbis does (whole pages, format, length) but not decoded,
    // and streams while it plays; anything else loads as FromBytes would. The file
    // must stay in place while the clip is played; a voice that cannot read it any
    // more plays silence.
    static AudioClipLoad StreamFromFile(std::string name, const std::filesystem::path& path);
    // A clip made in code (tests, generated tones). channels is 1 or 2 and
    // samples.size() a multiple of it; anything else is an error.
    static AudioClipLoad FromSamples(std::string name, int sampleRate, int channels,
                                     std::vector<float> samples);

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    int Channels() const { return _channels; }
    std::size_t FrameCount() const { return _frameCount; }
    double Duration() const { return static_cast<double>(FrameCount()) / _sampleRate; }
    // Interleaved: frame i is samples[i * Channels() .. i * Channels() + Channels()).
    // Empty for a streamed clip.
    const std::vector<float>& Samples() const { return _samples; }
    // Played from its file (StreamFromFile): no samples in memory.
    bool IsStreamed() const { return !_streamPath.empty(); }
    const std::filesystem::path& StreamPath() const { return _streamPath; }

    static constexpr int kMaxSampleRate = 384000;
    // A failed load's outcome: "Sound \"name\" cannot be read: why".
    static AudioClipLoad Failure(const std::string& name, const std::string& why);
    // Why a clip of this layout cannot be played (empty when it can): one or
    // two channels, 1 Hz to kMaxSampleRate.
    static std::string LayoutProblem(int sampleRate, int channels);

  private:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
        : _name(std::move(name)),
          _sampleRate(sampleRate),
          _channels(channels),
          _frameCount(samples.size() / static_cast<std::size_t>(channels)),
          _samples(std::move(samples)) {}
    AudioClip(std::string name, int sampleRate, int channels, std::filesystem::path streamPath,
              std::size_t frameCount)
        : _name(std::move(name)),
          _sampleRate(sampleRate),
          _channels(channels),
          _frameCount(frameCount),
          _streamPath(std::move(streamPath)) {}

    std::string _name;
    int _sampleRate;
    int _channels;
    std::size_t _frameCount;
    std::vector<float> _samples;
    std::filesystem::path _streamPath;
};

}  // namespace engine
