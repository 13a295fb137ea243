#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace engine {

// A sound source the game holds: one voice of the mixer with its clip, loop,
// volume and pitch, plus one-shots played on top. It keeps its settings so the
// game reads them back without asking the audio thread; destroying it stops its
// sounds. The mixer must outlive it.
class AudioVoice {
  public:
    // kind: the game's word for what the voice plays ("interface", "rider",
    // "ghost", ...), recorded with every sound it starts.
    AudioVoice(Mixer& mixer, std::string name, std::string kind = {});
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    const std::string& Name() const { return _name; }
    const std::string& Kind() const { return _kind; }
    VoiceId Id() const { return _id; }

    // Taking another clip stops the voice.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    void SetLoop(bool loop);
    bool Loop() const { return _loop; }
    void SetVolume(float volume);  // [0, 1]
    float Volume() const { return _volume; }
    void SetPitch(float pitch);  // 1 = as recorded, 2 = an octave up and twice as fast
    float Pitch() const { return _pitch; }

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    bool IsPaused() const;
    // The voice plays the clip right now (a quick test before switching music).
    bool IsPlaying(const std::shared_ptr<const AudioClip>& clip) const {
        return _clip == clip && IsPlaying();
    }

    // Plays a clip once, overlapping anything else on the voice, scaled by the
    // voice's volume and pitch.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume = 1, float pitch = 1);

  private:
    Mixer& _mixer;
    std::string _name;
    std::string _kind;
    VoiceId _id;
    std::shared_ptr<const AudioClip> _clip;
    bool _loop = false;
    float _volume = 1;
    float _pitch = 1;
};

}  // namespace engine
