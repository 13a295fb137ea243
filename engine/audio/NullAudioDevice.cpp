/*
 * Pulls audio from the mixer at the pace of the frame times it is given and keeps only the peak of
 * the samples. Open registers it as the mixer's observer, which fills the lists the queries
 * search. Close, also run by the destructor, calls the mixer, so the mixer must still exist then;
 * the lists stay readable afterwards.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>

#include "engine/audio/Mixer.h"

namespace engine {
namespace {
constexpr std::size_t kChunkFrames = 1024;
}

NullAudioDevice::~NullAudioDevice() {
    Close();
}

bool NullAudioDevice::Open(Mixer& mixer) {
    Close();
    _mixer = &mixer;
    _masterVolumes.push_back({_mixer->Time(), _mixer->MasterVolume()});
    _mixer->SetObserver(this);
    return true;
}

void NullAudioDevice::Close() {
    if (_mixer != nullptr) {
        _mixer->SetObserver(nullptr);
        _mixer = nullptr;
    }
}

void NullAudioDevice::Update(double frameSeconds) {
    _lastPeak = 0;
    // Written as a negation so that NaN is turned away too.
    if (_mixer == nullptr || !(frameSeconds > 0)) {
        return;
    }
    const AudioFormat& format = _mixer->Format();
    // At 48000 Hz, 0.0167 s is 801.6 frames: 801 are rendered and 0.6 waits, so the next such
    // update renders 802.
    _pendingFrames += frameSeconds * format.sampleRate;
    auto frames = static_cast<std::size_t>(_pendingFrames);
    _pendingFrames -= static_cast<double>(frames);
    const auto channels = static_cast<std::size_t>(format.channels);
    _scratch.resize(kChunkFrames * channels);
    while (frames > 0) {
        // Chunks keep the scratch buffer small however long the update: 2500 frames go as 1024,
        // 1024 and 452.
        const std::size_t chunk = std::min(frames, kChunkFrames);
        std::span<float> out(_scratch.data(), chunk * channels);
        _mixer->Mix(out);
        for (float sample : out) {
            _lastPeak = std::max(_lastPeak, std::abs(sample));
        }
        frames -= chunk;
    }
}

std::vector<PlayedSound> NullAudioDevice::PlayedOfKind(std::string_view kind) const {
    std::vector<PlayedSound> found;
    std::copy_if(_played.begin(), _played.end(), std::back_inserter(found),
                 [kind](const PlayedSound& p) { return p.kind == kind; });
    return found;
}

std::map<std::string, std::size_t> NullAudioDevice::CountsByKind() const {
    std::map<std::string, std::size_t> counts;
    for (const PlayedSound& played : _played) {
        ++counts[played.kind];
    }
    return counts;
}

std::size_t NullAudioDevice::PlayCount(std::string_view clip) const {
    return static_cast<std::size_t>(std::count_if(_played.begin(), _played.end(),
                                                  [clip](const PlayedSound& p) { return p.clip == clip; }));
}

}  // namespace engine
