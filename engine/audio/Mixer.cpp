/*
 * Keeps voices and their one-shots in one list and renders them into blocks of samples. Control
 * calls look a voice up by id under the mutex and change its state; Mix later reads that state,
 * has Render add each playing clip to the block, then applies the master volume. A one-shot is a
 * voice of its own whose owner field links it to the voice it was played on, and it takes its
 * owner's volume, pitch and pause into account on every Mix. The mutex is not recursive, so
 * anything that locks it, including Observer and DecodeStreams, has to be called without it held.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/OggVorbisStream.h"

namespace engine {
namespace {

constexpr float kSilentPitch = 0.01f;

float ClampVolume(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

// Anything but mono renders stereo; a rate that is not positive falls back to the default.
AudioFormat Sanitized(AudioFormat format) {
    if (format.sampleRate <= 0) {
        format.sampleRate = AudioFormat{}.sampleRate;
    }
    if (format.channels != 1) {
        format.channels = 2;
    }
    return format;
}

}  // namespace

// The format is const from here on, and the divisions by sample rate and channel count further
// down rely on it having passed through Sanitized.
Mixer::Mixer(AudioFormat format) : _format(Sanitized(format)) {}

// Defined here because the header only forward-declares OggVorbisStream, and destroying a voice's
// unique_ptr needs the full type.
Mixer::~Mixer() = default;

std::unique_ptr<OggVorbisStream> Mixer::StreamFor(const std::shared_ptr<const AudioClip>& clip) const {
    // DecodeStreams takes the mutex, so callers must fetch the stream before they lock.
    if (clip == nullptr || !clip->IsStreamed() || !DecodeStreams()) {
        return nullptr;
    }
    return std::make_unique<OggVorbisStream>(clip);
}

// The caller holds _mutex. The pointer is good only until _voices next gains or loses an element,
// as either may move the voices.
Mixer::Voice* Mixer::Find(VoiceId id) {
    auto it = std::find_if(_voices.begin(), _voices.end(), [id](const Voice& v) { return v.id == id; });
    return it == _voices.end() ? nullptr : &*it;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
    // Casting const away is sound, as the other Find changes nothing.
    return const_cast<Mixer*>(this)->Find(id);
}

void Mixer::RemoveOneShotsOf(VoiceId owner) {
    std::erase_if(_voices, [owner](const Voice& v) { return v.owner == owner; });
}

VoiceId Mixer::CreateVoice(std::string name, std::string kind) {
    std::lock_guard lock(_mutex);
    Voice voice;
    // Counting starts at 1, which leaves 0 for kNoVoice. One-shots draw from the same counter.
    voice.id = _nextId++;
    voice.name = std::move(name);
    voice.kind = std::move(kind);
    _voices.push_back(std::move(voice));
    return _voices.back().id;
}

void Mixer::DestroyVoice(VoiceId id) {
    std::lock_guard lock(_mutex);
    RemoveOneShotsOf(id);
    std::erase_if(_voices, [id](const Voice& v) { return v.id == id && v.owner == kNoVoice; });
}

void Mixer::SetClip(VoiceId id, std::shared_ptr<const AudioClip> clip) {
    std::unique_ptr<OggVorbisStream> stream = StreamFor(clip);
    std::lock_guard lock(_mutex);
    // The owner test leaves one-shots alone: their clip is fixed when they start.
    if (Voice* voice = Find(id); voice != nullptr && voice->owner == kNoVoice) {
        voice->clip = std::move(clip);
        std::swap(voice->stream, stream);  // the old reading closes after the lock
        voice->state = State::Stopped;
        voice->position = 0;
    }
}

void Mixer::SetLoop(VoiceId id, bool loop) {
    std::lock_guard lock(_mutex);
    if (Voice* voice = Find(id)) {
        voice->loop = loop;
    }
}

void Mixer::SetVolume(VoiceId id, float volume) {
    // std::clamp lets NaN through, and a NaN volume would spread into the mixed samples.
    if (!std::isfinite(volume)) {
        return;
    }
    std::lock_guard lock(_mutex);
    if (Voice* voice = Find(id)) {
        voice->volume = ClampVolume(volume);
    }
}

void Mixer::SetPitch(VoiceId id, float pitch) {
    if (!std::isfinite(pitch)) {
        return;
    }
    std::lock_guard lock(_mutex);
    if (Voice* voice = Find(id)) {
        voice->pitch = std::clamp(pitch, 0.0f, kMaxPitch);
    }
}

void Mixer::Play(VoiceId id) {
    PlayedSound played;
    {
        std::lock_guard lock(_mutex);
        Voice* voice = Find(id);
        if (voice == nullptr || voice->owner != kNoVoice || voice->clip == nullptr) {
            return;
        }
        // A voice that is already playing or paused starts over as well; its one-shots carry on
        // untouched.
        voice->state = State::Playing;
        voice->position = 0;
        // Copied while the lock keeps the voice in place, so the observer can be told later
        // without touching the list.
        played = Record(*voice, *voice);
    }
    // Called with the lock released: Observer locks the mutex itself, and an observer may then
    // call back into the mixer without a deadlock.
    if (MixerObserver* observer = Observer()) {
        observer->SoundStarted(played);
    }
}

void Mixer::Stop(VoiceId id) {
    std::lock_guard lock(_mutex);
    if (Voice* voice = Find(id); voice != nullptr && voice->owner == kNoVoice) {
        voice->state = State::Stopped;
        voice->position = 0;
        // This happens even when the voice's own clip had already ended, so Stop also silences
        // one-shots that outlived it.
        RemoveOneShotsOf(id);
    }
}

void Mixer::Pause(VoiceId id) {
    std::lock_guard lock(_mutex);
    if (Voice* voice = Find(id); voice != nullptr && voice->state == State::Playing) {
        voice->state = State::Paused;
    }
}

void Mixer::UnPause(VoiceId id) {
    std::lock_guard lock(_mutex);
    if (Voice* voice = Find(id); voice != nullptr && voice->state == State::Paused) {
        voice->state = State::Playing;
    }
}

void Mixer::PlayOneShot(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, float pitch) {
    if (clip == nullptr) {
        return;
    }
    std::unique_ptr<OggVorbisStream> stream = StreamFor(clip);
    PlayedSound played;
    {
        std::lock_guard lock(_mutex);
        Voice* owner = Find(id);
        if (owner == nullptr || owner->owner != kNoVoice) {
            return;
        }
        Voice shot;
        shot.id = _nextId++;
        shot.owner = id;
        shot.name = owner->name;
        shot.kind = owner->kind;
        shot.clip = std::move(clip);
        shot.stream = std::move(stream);
        // A volume that is not finite makes the shot silent and such a pitch becomes 1; the shot
        // still runs, is recorded and takes a place among the one-shots.
        shot.volume = std::isfinite(volume) ? ClampVolume(volume) : 0.0f;
        shot.pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, kMaxPitch) : 1.0f;
        shot.state = State::Playing;
        // Must come before the erase and push_back below, which can leave owner dangling, and
        // before shot is moved from.
        played = Record(shot, *owner);
        const auto oneShots = static_cast<std::size_t>(std::count_if(
            _voices.begin(), _voices.end(), [](const Voice& v) { return v.owner != kNoVoice; }));
        // The limit spans all voices together. With 48 one-shots live, the first in the list is
        // the oldest, since new ones go to the end; it makes room even if it belongs to another
        // voice.
        if (oneShots >= kMaxOneShots) {
            _voices.erase(std::find_if(_voices.begin(), _voices.end(),
                                       [](const Voice& v) { return v.owner != kNoVoice; }));
        }
        _voices.push_back(std::move(shot));
    }
    if (MixerObserver* observer = Observer()) {
        observer->SoundStarted(played);
    }
}

bool Mixer::IsPlaying(VoiceId id) const {
    std::lock_guard lock(_mutex);
    const Voice* voice = Find(id);
    return voice != nullptr && voice->state == State::Playing;
}

bool Mixer::IsPaused(VoiceId id) const {
    std::lock_guard lock(_mutex);
    const Voice* voice = Find(id);
    return voice != nullptr && voice->state == State::Paused;
}

double Mixer::Position(VoiceId id) const {
    std::lock_guard lock(_mutex);
    const Voice* voice = Find(id);
    // Position counts clip frames, so 22050 frames into a 44100 Hz clip is 0.5 seconds, whatever
    // the pitch.
    return voice == nullptr || voice->clip == nullptr ? 0.0 : voice->position / voice->clip->SampleRate();
}

std::size_t Mixer::SoundingCount() const {
    std::lock_guard lock(_mutex);
    // Goes by state alone, so a one-shot waiting for its paused owner counts too.
    return static_cast<std::size_t>(std::count_if(_voices.begin(), _voices.end(),
                                                  [](const Voice& v) { return v.state == State::Playing; }));
}

void Mixer::SetMasterVolume(float volume) {
    if (!std::isfinite(volume)) {
        return;
    }
    MasterVolumeChange change;
    {
        std::lock_guard lock(_mutex);
        // Compared after clamping: asking for 1.5 while the master is 1 changes nothing and the
        // observer hears nothing.
        if (_master == ClampVolume(volume)) {
            return;
        }
        _master = ClampVolume(volume);
        change = {static_cast<double>(_framesMixed) / _format.sampleRate, _master};
    }
    if (MixerObserver* observer = Observer()) {
        observer->MasterVolumeChanged(change);
    }
}

float Mixer::MasterVolume() const {
    std::lock_guard lock(_mutex);
    return _master;
}

double Mixer::Time() const {
    std::lock_guard lock(_mutex);
    return static_cast<double>(_framesMixed) / _format.sampleRate;
}

void Mixer::SetDecodeStreams(bool decode) {
    std::lock_guard lock(_mutex);
    // Consulted only when a clip is set or a one-shot starts. A voice that already has a stream
    // goes on decoding it.
    _decodeStreams = decode;
}

bool Mixer::DecodeStreams() const {
    std::lock_guard lock(_mutex);
    return _decodeStreams;
}

void Mixer::SetObserver(MixerObserver* observer) {
    std::lock_guard lock(_mutex);
    _observer = observer;
}

MixerObserver* Mixer::Observer() const {
    std::lock_guard lock(_mutex);
    return _observer;
}

// A one-shot is recorded at its owner's settings times its own; a voice's own
// clip is its own owner.
PlayedSound Mixer::Record(const Voice& voice, const Voice& owner) const {
    // Play passes the same object twice, so equal addresses mean the voice's own clip. For a
    // one-shot, an owner at 0.5 and a shot at 0.5 are recorded as 0.25. Callers hold the lock and
    // have made sure there is a clip.
    const bool oneShot = &voice != &owner;
    return PlayedSound{voice.clip->Name(),
                       owner.name,
                       owner.kind,
                       oneShot ? owner.volume * voice.volume : voice.volume,
                       oneShot ? owner.pitch * voice.pitch : voice.pitch,
                       _master,
                       oneShot ? false : voice.loop,
                       oneShot,
                       static_cast<double>(_framesMixed) / _format.sampleRate};
}

namespace {

// Where a voice's frames come from: a decoded clip's samples (read in place), or the
// voice's stream (each frame copied out, as the next read may move the stream's window).
struct ClipFrames {
    const float* samples;
    std::size_t channels;
    void Fetch(std::size_t i0, std::size_t i1, const float*& a, const float*& b) const {
        // Samples are interleaved, so frame 3 of a stereo clip starts at sample 6.
        a = samples + i0 * channels;
        b = samples + i1 * channels;
    }
};

struct StreamFrames {
    OggVorbisStream* stream;
    std::size_t channels;
    float first[2] = {0.0f, 0.0f};
    float second[2] = {0.0f, 0.0f};
    void Fetch(std::size_t i0, std::size_t i1, const float*& a, const float*& b) {
        // The results point into this object and hold only until the next Fetch.
        std::copy_n(stream->Frame(i0), channels, first);
        std::copy_n(stream->Frame(i1), channels, second);
        a = first;
        b = second;
    }
};

// Adds `frames` of the clip from the voice's position into out; false when a non-looping clip ended.
template <class Frames>
bool RenderFrames(Frames source, double& voicePosition, bool loop, std::size_t clipFrames, double step,
                  float gain, bool stereoOut, std::span<float> out, std::size_t frames) {
    const std::size_t clipChannels = source.channels;
    double position = voicePosition;
    for (std::size_t i = 0; i < frames; ++i) {
        // Position is below clipFrames at the top of each pass, which keeps i0 inside the clip. At
        // position 2.25, i0 is 2 and frac 0.25: three quarters of frame 2 plus a quarter of frame
        // 3.
        const auto i0 = static_cast<std::size_t>(position);
        const auto frac = static_cast<float>(position - static_cast<double>(i0));
        std::size_t i1 = i0 + 1;
        if (i1 >= clipFrames) {
            // The last frame has no successor: a loop blends it into frame 0 for a smooth seam,
            // otherwise it is held.
            i1 = loop ? 0 : i0;
        }
        const float* a = nullptr;
        const float* b = nullptr;
        source.Fetch(i0, i1, a, b);
        const float left = a[0] + (b[0] - a[0]) * frac;
        const float right = clipChannels == 2 ? a[1] + (b[1] - a[1]) * frac : left;
        if (stereoOut) {
            out[2 * i] += left * gain;
            out[2 * i + 1] += right * gain;
        } else {
            // Averaging keeps a stereo clip from doubling in level; for a mono clip both sides are
            // equal and it comes out unchanged.
            out[i] += 0.5f * (left + right) * gain;
        }
        position += step;
        if (position >= static_cast<double>(clipFrames)) {
            if (!loop) {
                // The rest of the block gets nothing more from this voice, and the position is
                // back at the start.
                voicePosition = 0;
                return false;
            }
            // One step can pass a very short clip more than once, so a single subtraction would
            // not do: position 25 in a 10-frame clip wraps to 5.
            position = std::fmod(position, static_cast<double>(clipFrames));
        }
    }
    voicePosition = position;
    return true;
}

}  // namespace

bool Mixer::Render(Voice& voice, float gain, float pitch, std::span<float> out, std::size_t frames) const {
    const AudioClip& clip = *voice.clip;
    const std::size_t clipFrames = clip.FrameCount();
    const auto channels = static_cast<std::size_t>(clip.Channels());
    // Clip frames per output frame: a 44100 Hz clip at pitch 2 into 48000 Hz output moves 1.8375
    // frames each time.
    const double step = static_cast<double>(pitch) * clip.SampleRate() / _format.sampleRate;
    const bool stereoOut = _format.channels == 2;
    if (!clip.IsStreamed()) {
        return RenderFrames(ClipFrames{clip.Samples().data(), channels}, voice.position, voice.loop,
                            clipFrames, step, gain, stereoOut, out, frames);
    }
    if (voice.stream) {
        return RenderFrames(StreamFrames{voice.stream.get(), channels}, voice.position, voice.loop,
                            clipFrames, step, gain, stereoOut, out, frames);
    }
    // Not decoded (SetDecodeStreams(false)): the voice keeps time in silence.
    voice.position += step * static_cast<double>(frames);
    // The position has jumped by the whole block at once, so a short loop may have gone round
    // several times; fmod takes care of that.
    if (voice.position >= static_cast<double>(clipFrames)) {
        if (!voice.loop) {
            voice.position = 0;
            return false;
        }
        voice.position = std::fmod(voice.position, static_cast<double>(clipFrames));
    }
    return true;
}

void Mixer::Mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    const auto channels = static_cast<std::size_t>(_format.channels);
    // Seven samples in stereo make three frames; the seventh keeps the zero from the fill.
    const std::size_t frames = out.size() / channels;
    std::lock_guard lock(_mutex);
    for (Voice& voice : _voices) {
        if (voice.state != State::Playing || voice.clip == nullptr) {
            continue;
        }
        float gain = voice.volume;
        float pitch = voice.pitch;
        if (voice.owner != kNoVoice) {
            const Voice* owner = Find(voice.owner);
            // Only a paused owner holds its one-shots. They play on when its own clip has stopped
            // or ended.
            if (owner == nullptr || owner->state == State::Paused) {
                continue;
            }
            gain *= owner->volume;
            pitch *= owner->pitch;
        }
        // Tested on the combined pitch, so an owner at 0.1 and a shot at 0.05 hold still. The
        // position does not move, and the sound goes on from there once the pitch rises.
        if (pitch < kSilentPitch) {
            continue;
        }
        // Capped again because two pitches of up to 8 can multiply to 64.
        if (!Render(voice, gain, std::min(pitch, kMaxPitch), out, frames)) {
            // Only marked here: erasing inside the loop would invalidate the iteration.
            voice.state = State::Stopped;
        }
    }
    // Ended one-shots free their voice.
    std::erase_if(_voices, [](const Voice& v) { return v.owner != kNoVoice && v.state == State::Stopped; });
    // Clamping comes after the sum and the master volume, so two voices adding up to 1.6 under a
    // master of 0.5 give 0.8 and do not clip.
    for (float& sample : out.first(frames * channels)) {
        sample = std::clamp(sample * _master, -1.0f, 1.0f);
    }
    // Counted even when nothing played, so mixer time runs on through silence.
    _framesMixed += frames;
}

}  // namespace engine
