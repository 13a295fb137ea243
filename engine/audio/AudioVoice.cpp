/*
 * Passes each call on to the mixer under the voice's id. Settings are also kept here, so the
 * getters answer without the mixer's lock, while the play state is asked of the mixer because a
 * clip can end by itself during mixing.
 */
#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

namespace engine {

// _name and _kind are declared before _id, so both are filled by the time CreateVoice copies them.
AudioVoice::AudioVoice(Mixer& mixer, std::string name, std::string kind)
    : _mixer(mixer), _name(std::move(name)), _kind(std::move(kind)), _id(mixer.CreateVoice(_name, _kind)) {}

AudioVoice::~AudioVoice() {
    _mixer.DestroyVoice(_id);
}

void AudioVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
    _clip = clip;
    _mixer.SetClip(_id, std::move(clip));
}

void AudioVoice::SetLoop(bool loop) {
    _loop = loop;
    _mixer.SetLoop(_id, loop);
}

void AudioVoice::SetVolume(float volume) {
    // A value that is not finite is dropped before either side sees it, so _volume and the mixer's
    // copy stay equal.
    if (std::isfinite(volume)) {
        _volume = std::clamp(volume, 0.0f, 1.0f);
        _mixer.SetVolume(_id, _volume);
    }
}

void AudioVoice::SetPitch(float pitch) {
    if (std::isfinite(pitch)) {
        _pitch = std::clamp(pitch, 0.0f, Mixer::kMaxPitch);
        _mixer.SetPitch(_id, _pitch);
    }
}

void AudioVoice::Play() {
    _mixer.Play(_id);
}
void AudioVoice::Stop() {
    _mixer.Stop(_id);
}
void AudioVoice::Pause() {
    _mixer.Pause(_id);
}
void AudioVoice::UnPause() {
    _mixer.UnPause(_id);
}
bool AudioVoice::IsPlaying() const {
    return _mixer.IsPlaying(_id);
}
bool AudioVoice::IsPaused() const {
    return _mixer.IsPaused(_id);
}

void AudioVoice::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume, float pitch) {
    _mixer.PlayOneShot(_id, std::move(clip), volume, pitch);
}

}  // namespace engine
