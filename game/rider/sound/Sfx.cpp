/*
 * Plays a sound on its voice and keeps its computed volume and pitch. SetVolume and SetPitch store
 * the curve results, with -1 meaning not set yet, and pass them on at once unless the sound is
 * one-shot. Play fills in unset values and then starts a clip, or lets a non-one-shot voice go on
 * with the one it holds.
 */
#include "game/rider/sound/Sfx.h"

#include <algorithm>

#include "game/core/GameManager.h"

namespace game {

bool Sfx::Audible(const engine::Component* owner) {
    const GameManager* game = owner != nullptr ? GameManager::Of(*owner) : nullptr;
    if (game == nullptr) {
        return true;
    }
    const GameStates state = game->GameState();
    return state == GameStates::SETUP_CHARACTERS || state == GameStates::GAME;
}

bool Sfx::VoiceHoldsClipOf(const SoundsList& list) const {
    const ClipRef& held = audioSource->Clip();
    // An empty voice must not match a null entry in the list.
    return held != nullptr &&
           std::find(list.audioClips.begin(), list.audioClips.end(), held) != list.audioClips.end();
}

void Sfx::Play(const SoundsList& list, engine::Random& random) {
    if (!Audible(owner) || audioSource == nullptr) {
        return;
    }
    // A voice already on one of the list's clips carries on with it (a looping
    // sound asked to play every frame must not restart, whichever clip it holds).
    if (!oneShot && VoiceHoldsClipOf(list) && (audioSource->IsPlaying() || audioSource->IsPaused())) {
        audioSource->SetVolume(Loud(std::max(_vol, 0.0f)));
        if (audioSource->IsPaused()) {
            audioSource->UnPause();
        }
        return;
    }
    ClipRef clip = list.GetRandomClip(random);
    if (clip == nullptr) {
        return;
    }
    audioSource->SetVolume(Loud(std::max(_vol, 0.0f)));
    if (_pitch == -1.0f) {
        SetPitch(1.0f);
    }
    if (_vol == -1.0f) {
        SetVolume(1.0f);
    }
    if (oneShot) {
        // The voice carries loudness alone, since _vol goes along with the clip.
        audioSource->SetVolume(Loud(1.0f));
        audioSource->PlayOneShot(std::move(clip), _vol);
        return;
    }
    audioSource->Stop();
    audioSource->SetClip(std::move(clip));
    audioSource->Play();
}

void Sfx::Stop() {
    if (oneShot || audioSource == nullptr) {
        return;
    }
    // A paused loop keeps its clip, so the next Play with that list resumes it instead of picking
    // another.
    if (audioSource->Loop()) {
        if (audioSource->IsPlaying()) {
            audioSource->Pause();
        }
    } else {
        audioSource->Stop();
    }
}

void Sfx::SetVolume(float v) {
    _vol = volumeCurve.Evaluate(v);
    if (!oneShot && audioSource != nullptr) {
        // Clamping comes before loudness: a curve result of 1.2 at loudness 0.5 gives 0.5, not
        // 0.6.
        audioSource->SetVolume(Loud(std::clamp(_vol, 0.0f, 1.0f)));
    }
}

void Sfx::SetPitch(float p) {
    _pitch = pitchCurve.Evaluate(p);
    if (!oneShot && audioSource != nullptr) {
        audioSource->SetPitch(_pitch);
    }
}

}  // namespace game
