#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/MixerObserver.h"

namespace engine {

class OggVorbisStream;

// Names a voice of a mixer; ids are never reused, so a stale id does nothing.
using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

// The game's software mixer. It owns every voice (a clip with loop, volume,
// pitch and a play state, plus the one-shots played on it) and renders them,
// summed, scaled by the listener's master volume and clamped to [-1, 1], into
// float frames. Pitch resamples the clip (linear interpolation), so pitch 2
// plays a clip in half the frames. Rendering is deterministic: the same calls
// give the same samples, with or without an audio device.
//
// A streamed clip (AudioClip::IsStreamed) is decoded by each voice that plays it
// as it goes; SetDecodeStreams(false) (the headless game: nothing listens) lets
// such voices move on, loop and end on the clock as silence, decoding nothing.
//
// Every operation is safe to call from the game thread while an audio thread
// calls Mix: the state is guarded by one short mutex.
class Mixer {
  public:
    // At most this many one-shots sound at once; a further one replaces the oldest.
    static constexpr std::size_t kMaxOneShots = 48;
    static constexpr float kMaxPitch = 8.0f;

    explicit Mixer(AudioFormat format = {});
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    const AudioFormat& Format() const { return _format; }

    // kind is the game's word for what the voice plays ("music", "rider", ...);
    // the mixer only passes it on to its observer.
    VoiceId CreateVoice(std::string name, std::string kind = {});
    // Stops the voice and its one-shots and forgets it.
    void DestroyVoice(VoiceId voice);

    // Setting a clip stops the voice. Volume is clamped to [0, 1], pitch to
    // [0, kMaxPitch] (below 0.01 the voice holds still and is silent); values that
    // are not finite are ignored. Volume and pitch also scale the voice's one-shots.
    void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip);
    void SetLoop(VoiceId voice, bool loop);
    void SetVolume(VoiceId voice, float volume);
    void SetPitch(VoiceId voice, float pitch);

    // Plays the voice's clip from its start (nothing without a clip).
    void Play(VoiceId voice);
    // Stops the clip and the voice's one-shots; the next Play starts over.
    void Stop(VoiceId voice);
    // Pausing holds the clip and the one-shots where they are; UnPause resumes.
    void Pause(VoiceId voice);
    void UnPause(VoiceId voice);
    // Plays a clip once on top of whatever the voice plays, at its own volume
    // (clamped to [0, 1]) and pitch; it frees itself when it ends.
    void PlayOneShot(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume = 1, float pitch = 1);

    // True while the voice's own clip plays (not paused, not ended).
    bool IsPlaying(VoiceId voice) const;
    bool IsPaused(VoiceId voice) const;
    // The voice's position in its clip, in seconds of the clip.
    double Position(VoiceId voice) const;
    // Clips sounding right now: playing voices plus live one-shots.
    std::size_t SoundingCount() const;

    // The listener's master volume, clamped to [0, 1]; 0 silences everything.
    void SetMasterVolume(float volume);
    float MasterVolume() const;

    // Renders out.size() / channels frames (a partial frame at the end is
    // zeroed) and advances every voice; mixer time moves on by as much.
    void Mix(std::span<float> out);
    // Seconds of audio rendered so far.
    double Time() const;

    // Whether streamed clips are decoded (true) or play as silence (false; a voice
    // given a streamed clip meanwhile stays silent with that clip).
    void SetDecodeStreams(bool decode);
    bool DecodeStreams() const;

    // Told of every sound started and every master volume change, on the
    // calling thread (the null device records them). One observer (not owned;
    // it must outlive its registration); null clears it.
    void SetObserver(MixerObserver* observer);

  private:
    enum class State { Stopped, Playing, Paused };

    struct Voice {
        VoiceId id = kNoVoice;
        VoiceId owner = kNoVoice;  // set for one-shots
        std::string name;
        std::string kind;
        std::shared_ptr<const AudioClip> clip;
        std::unique_ptr<OggVorbisStream> stream;  // the voice's reading of a streamed clip
        double position = 0;                      // in clip frames
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        State state = State::Stopped;
    };

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    void RemoveOneShotsOf(VoiceId owner);
    PlayedSound Record(const Voice& voice, const Voice& owner) const;
    MixerObserver* Observer() const;
    // Adds one voice's clip into out; returns false when a non-looping clip ended.
    bool Render(Voice& voice, float gain, float pitch, std::span<float> out, std::size_t frames) const;
    // A reading of the clip when it is streamed and streams are decoded (made
    // outside the lock: it opens the file).
    std::unique_ptr<OggVorbisStream> StreamFor(const std::shared_ptr<const AudioClip>& clip) const;

    const AudioFormat _format;
    mutable std::mutex _mutex;
    std::vector<Voice> _voices;  // creation order, so mixing is deterministic
    VoiceId _nextId = 1;
    float _master = 1;
    std::uint64_t _framesMixed = 0;
    MixerObserver* _observer = nullptr;
    bool _decodeStreams = true;
};

}  // namespace engine
