/*
 * Turns a clip's Vorbis file into interleaved float frames on demand, through one sliding window.
 * Frame decides whether an index lies in the window, can be reached by decoding on, or needs a
 * seek; Seek empties the window and DecodeMore refills it from the decoder's position. The first
 * failure latches, and later requests then get the silent frame.
 */
#include "engine/audio/OggVorbisStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

OggVorbisStream::OggVorbisStream(std::shared_ptr<const AudioClip> clip)
    : _clip(std::move(clip)),
      _channels(static_cast<std::size_t>(_clip->Channels())),
      _window(kWindowFrames * _channels),
      _first(_channels, 0.0f),
      _silence(_channels, 0.0f) {
    if (const int opened = _file.OpenFile(_clip->StreamPath()); opened != 0) {
        Fail(vorbis::OpenError(opened));
        return;
    }
    if (DecodeMore() && _windowFrames > 0) {
        std::copy_n(_window.begin(), _channels, _first.begin());
    }
}

void OggVorbisStream::Fail(const std::string& why) {
    if (!_failed) {
        Log::Warning("Sound \"" + _clip->Name() + "\" stops streaming, playing silence: " + why);
    }
    _failed = true;
}

bool OggVorbisStream::Seek(std::size_t index) {
    if (const int sought = ov_pcm_seek(_file.File(), static_cast<ogg_int64_t>(index)); sought != 0) {
        Fail("its Vorbis stream cannot be sought (code " + std::to_string(sought) + ")");
        return false;
    }
    // The window is emptied here, so the next decoded frame lands at offset 0 and stands for
    // index.
    _windowStart = index;
    _windowFrames = 0;
    return true;
}

// Appends what the decoder gives next; a full window first keeps only its last frame
// (the one a step between two frames may still blend from).
bool OggVorbisStream::DecodeMore() {
    if (_windowFrames == kWindowFrames) {
        // A window over frames 0 to 4095 becomes frame 4095 alone at offset 0, so frame 4096 lands
        // at offset 1.
        std::memmove(_window.data(), _window.data() + (kWindowFrames - 1) * _channels,
                     _channels * sizeof(float));
        _windowStart += kWindowFrames - 1;
        _windowFrames = 1;
    }
    float** pcm = nullptr;
    int section = 0;
    const long frames =
        ov_read_float(_file.File(), &pcm, static_cast<int>(kWindowFrames - _windowFrames), &section);
    if (frames <= 0) {
        Fail(frames == 0 ? "its Vorbis stream ends before its stated length"
                         : "its Vorbis stream is damaged (code " + std::to_string(frames) + ")");
        return false;
    }
    float* at = _window.data() + _windowFrames * _channels;
    for (long i = 0; i < frames; ++i) {
        for (std::size_t c = 0; c < _channels; ++c) {
            // The decoder gives one array per channel. Finiteness is tested first because clamp
            // would let NaN through.
            const float sample = pcm[c][i];
            *at++ = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
        }
    }
    _windowFrames += static_cast<std::size_t>(frames);
    return true;
}

const float* OggVorbisStream::Frame(std::size_t index) {
    if (_failed || index >= _clip->FrameCount()) {
        return _silence.data();
    }
    if (index == 0) {
        return _first.data();
    }
    // With frames 0 to 4095 held, indexes 4096 to 8191 are reached by decoding on, while 8192 and
    // beyond seek.
    if (index < _windowStart || index >= _windowStart + _windowFrames + kWindowFrames) {
        if (!Seek(index)) {
            return _silence.data();
        }
    }
    // One decoder call may give fewer frames than asked for, so this repeats until index is
    // covered.
    while (index >= _windowStart + _windowFrames) {
        if (!DecodeMore()) {
            return _silence.data();
        }
    }
    return _window.data() + (index - _windowStart) * _channels;
}

}  // namespace engine
