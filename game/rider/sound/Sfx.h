#pragma once

#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Random.h"
#include "game/services/SoundLibrary.h"

namespace game {

// One of the rider's sounds: a list of clips (one picked at random per play) on a
// voice, either as overlapping one-shots or as the voice's own clip (looping
// cruise sounds), with curves that turn the game's 0..1 read-outs into volume and
// pitch. Sounds play only while characters are chosen or a race runs in the game of
// their owner's runtime (always without an owner or a game manager).
class Sfx {
  public:
    SoundsList soundsList;
    engine::AudioVoice* audioSource = nullptr;  // not owned; none: silent
    bool oneShot = false;
    const engine::Component* owner = nullptr;  // the component playing it (not owned)
    engine::Curve volumeCurve = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    engine::Curve pitchCurve = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    float loudness = 1.0f;  // the owner's share of full volume (a ghost's sounds play quieter)

    void Play(engine::Random& random) { Play(soundsList, random); }
    // Plays a random clip of `list` on this sound's voice and settings.
    void Play(const SoundsList& list, engine::Random& random);
    // One-shots and silent sounds: nothing; a looping voice pauses, another stops.
    void Stop();
    // _vol = volumeCurve(v), applied to the voice at once unless one-shot.
    void SetVolume(float v);
    // _pitch = pitchCurve(p), likewise.
    void SetPitch(float p);
    // The last computed values; -1 before the first.
    float Volume() const { return _vol; }
    float Pitch() const { return _pitch; }

    // Whether the owner's sounds may play in the current game state.
    static bool Audible(const engine::Component* owner);

  private:
    bool VoiceHoldsClipOf(const SoundsList& list) const;
    // A volume as the voice plays it: at the owner's loudness.
    float Loud(float volume) const { return volume * loudness; }

    float _vol = -1.0f;
    float _pitch = -1.0f;
};

}  // namespace game
