#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VorbisFile.h"

namespace engine {

// One voice's reading of a streamed clip: decodes the clip's Ogg Vorbis file as the
// voice moves through it, keeping a short window of frames (and the first frame,
// which a loop's last frame blends into). Reading on is cheap; going back (a loop,
// Play again) or far ahead seeks, sample-exactly. A file that cannot be opened or
// decoded any more gives silence from there on (logged once).
class OggVorbisStream {
  public:
    explicit OggVorbisStream(std::shared_ptr<const AudioClip> clip);
    OggVorbisStream(const OggVorbisStream&) = delete;
    OggVorbisStream& operator=(const OggVorbisStream&) = delete;

    // Frame `index` (below the clip's frame count): Channels() floats, valid until
    // the next call.
    const float* Frame(std::size_t index);
    bool Failed() const { return _failed; }

    // Frames decoded at most at once (the window's size).
    static constexpr std::size_t kWindowFrames = 4096;

  private:
    bool Seek(std::size_t index);
    bool DecodeMore();
    void Fail(const std::string& why);

    std::shared_ptr<const AudioClip> _clip;
    std::size_t _channels;
    vorbis::VorbisFile _file;
    std::vector<float> _window;  // interleaved, _windowFrames frames from _windowStart
    std::size_t _windowStart = 0;
    std::size_t _windowFrames = 0;
    std::vector<float> _first;  // frame 0
    std::vector<float> _silence;
    bool _failed = false;
};

}  // namespace engine
