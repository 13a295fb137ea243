/*
 * Plays a rider's sounds on voices made from a sound library. Setup has to come first: it creates
 * the voices, then points each sound at one by name, so several sounds can share a voice. From
 * then on rider events trigger the separate sounds, while Update keeps the board's sound in step
 * with speed and balance. A pending-fail flag links tricks to the landing that follows.
 */
#include "game/rider/sound/PlayerSound.h"

#include <cmath>
#include <map>
#include <string>

#include "game/rider/RiderView.h"
#include "game/rider/props/HittableSounds.h"
#include "game/rider/sound/RiderSoundLibrary.h"

namespace game {

const std::array<std::string_view, 13>& PlayerSound::SoundNames() {
    static constexpr std::array<std::string_view, 13> names = {
        "cruise",      "cruiseRail", "landFail",    "landSuccess", "jump",     "epicFail",    "trickSuccess",
        "trickPickup", "posePickup", "poseSuccess", "boostStart",  "boostEnd", "noTrickShrug"};
    return names;
}

PlayerSound::Sfx* PlayerSound::FindSound(std::string_view name) {
    // The order must match SoundNames entry for entry, since an index found there picks the field
    // here.
    Sfx* const fields[] = {&cruise,     &cruiseRail,   &landFail,    &landSuccess, &jump,
                           &epicFail,   &trickSuccess, &trickPickup, &posePickup,  &poseSuccess,
                           &boostStart, &boostEnd,     &noTrickShrug};
    const auto& names = SoundNames();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return fields[i];
        }
    }
    return nullptr;
}

void PlayerSound::Setup(const RiderSoundLibrary& library, engine::AudioSystem& audio,
                        std::string_view voiceKind) {
    std::map<std::string_view, engine::AudioVoice*> voices;
    for (const auto& [name, voice] : library.voices) {
        _voices.push_back(audio.CreateVoice(Name() + "/" + name, std::string(voiceKind)));
        _voiceNames.push_back(name);
        _voices.back()->SetLoop(voice.loop);
        voices.emplace(name, _voices.back().get());
    }
    for (const auto& [name, sound] : library.sounds) {
        Sfx* sfx = FindSound(name);
        if (sfx == nullptr) {
            continue;
        }
        sfx->owner = this;
        sfx->soundsList = sound.clips;
        // A sound that names an undeclared voice gets a null source.
        const auto voice = voices.find(sound.voice);
        sfx->audioSource = voice != voices.end() ? voice->second : nullptr;
        sfx->oneShot = sound.oneShot;
        sfx->volumeCurve = sound.volumeCurve;
        sfx->pitchCurve = sound.pitchCurve;
    }
}

void PlayerSound::SetLoudness(float loudness) {
    for (std::string_view name : SoundNames()) {
        // FindSound cannot return null here, because the names come from the table it searches.
        FindSound(name)->loudness = loudness;
    }
    // What else plays on the voices (the animation's gesture sounds) plays at the voice's volume,
    // which the sounds keep at their share from now on.
    for (const std::unique_ptr<engine::AudioVoice>& voice : _voices) {
        voice->SetVolume(loudness);
    }
}

engine::AudioVoice* PlayerSound::Voice(std::string_view name) const {
    for (std::size_t i = 0; i < _voiceNames.size(); ++i) {
        if (_voiceNames[i] == name) {
            return _voices[i].get();
        }
    }
    return nullptr;
}

void PlayerSound::Controller_OnTrickAcquired(const TrickConfig* /*trick*/) {
    trickPickup.Play(_random);
}

void PlayerSound::Controller_OnPoseAquisitionUpdate(const PoseConfig* pose) {
    if (pose != nullptr) {  // not when the pose is dropped
        posePickup.Play(_random);
    }
}

void PlayerSound::Controller_OnNoTrickAttempt() {
    noTrickShrug.Play(_random);
}

void PlayerSound::Update(float /*dt*/) {
    const RiderView* rider = Controller();
    if (rider == nullptr) {
        return;
    }
    if (!rider->IsGrounded() || rider->HasFailedLanding() || rider->MovementDisabed()) {
        cruise.Stop();
        cruiseRail.Stop();
        return;
    }
    Sfx* board = nullptr;
    if (rider->IsRailing()) {
        cruise.Stop();
        // Only the size of the lean counts: a balance of -0.4 gives volume 0.4.
        cruiseRail.SetVolume(std::abs(rider->GetRailBallance()));
        board = &cruiseRail;
    } else {
        cruiseRail.Stop();
        // The smaller value wins: a drag factor of 0.3 at speed value 0.8 gives volume 0.3.
        cruise.SetVolume(std::min(rider->GetDragFactor(), rider->GetCurrentHorizontalSpeedValue()));
        board = &cruise;
    }
    board->SetPitch(std::abs(rider->GetCurrentBoostedHorizontalSpeedValue()));
    board->Play(_random);
}

void PlayerSound::Controller_OnStartJump() {
    if (const RiderView* rider = Controller()) {
        jump.SetVolume(rider->GetCurrentHorizontalSpeedValue());
    }
    // Without a rider the jump still plays, at the volume last set.
    jump.Play(_random);
}

void PlayerSound::Controller_OnLand(bool safe) {
    const RiderView* rider = Controller();
    if (rider == nullptr) {
        return;
    }
    // Charge earned in the air is still pending when the landing is announced: a
    // safe landing banks it, a failed one loses it.
    const float pendingCharge = rider->GetTotalBonusSpeedChargeValue();
    if (safe) {
        landSuccess.SetVolume(rider->GetCurrentHorizontalSpeedValue());
        landSuccess.Play(_random);
        if (pendingCharge > 0.0f) {
            boostStart.SetVolume(pendingCharge);
            boostStart.Play(_random);
        }
    } else {
        // The epic sound plays on top of landFail, not instead of it. The flag starts true, a
        // trick sets it and the end of this method clears it, so of two failed landings with no
        // trick between them only the first can be epic.
        if (_failPending) {
            epicFail.Play(_random);
        }
        if (pendingCharge > 0.0f) {
            boostEnd.SetVolume(pendingCharge);
            boostEnd.Play(_random);
        }
        landFail.Play(_random);
    }
    _failPending = false;
}

void PlayerSound::Controller_OnTrickSuccess(const TrickConfig* trick, const PoseConfig* pose) {
    // One call may bring both a trick and a pose, and then both sounds play; only the trick arms
    // the epic fail.
    if (trick != nullptr) {
        _failPending = true;
        trickSuccess.Play(_random);
    }
    if (pose != nullptr) {
        poseSuccess.Play(_random);
    }
}

void PlayerSound::Controller_OnObstacleSmashed(const IHittable* hittable) {
    // Break sounds borrow landSuccess to play the obstacle's own clips. The volume set here does
    // not carry over to landings, as a safe one sets its own before playing.
    landSuccess.SetVolume(VolumeScaleOf(hittable));
    if (const SoundsList* sounds = BreakSoundsOf(hittable)) {
        landSuccess.Play(*sounds, _random);
    }
}

}  // namespace game
