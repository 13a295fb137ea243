#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Random.h"
#include "game/rider/fx/RiderEventListener.h"
#include "game/rider/sound/Sfx.h"
#include "game/services/VoiceKinds.h"

namespace game {

class IHittable;

struct PoseConfig;
struct RiderSoundLibrary;
struct TrickConfig;

// The rider's sounds: the board on snow and on rails (looping, loudness and pitch
// from speed and balance), jumps, landings, falls, tricks, pickups and smashed
// obstacles. It listens to the rider's events and read-outs and never changes the
// rider. Silent outside character setup and racing.
class PlayerSound : public RiderEventListener {
  public:
    using Sfx = game::Sfx;

    Sfx cruise;
    Sfx cruiseRail;
    Sfx landFail;
    Sfx landSuccess;
    Sfx jump;
    Sfx epicFail;
    Sfx trickSuccess;
    Sfx trickPickup;
    Sfx posePickup;
    Sfx poseSuccess;
    Sfx boostStart;
    Sfx boostEnd;
    Sfx noTrickShrug;

    // The field names, as the sound data names them.
    static const std::array<std::string_view, 13>& SoundNames();
    Sfx* FindSound(std::string_view name);

    // Makes this rider's voices on `audio` (they live as long as the component), of
    // the kind given (what the audio recording files them under: "rider", or "ghost"
    // for a ghost rider), and fills every sound the library names; sounds it lacks
    // stay silent. The audio system must outlive the component.
    void Setup(const RiderSoundLibrary& library, engine::AudioSystem& audio,
               std::string_view voiceKind = c_riderVoiceKind);
    // Every sound at this share of its volume from now on (a ghost's are quieter).
    void SetLoudness(float loudness);
    void SetRandomSeed(std::uint64_t seed) { _random.Reseed(seed); }
    // The voice Setup made under that name (none when the library declares none).
    engine::AudioVoice* Voice(std::string_view name) const;
    // The rider's own random numbers for its sounds (the clip picked from a list).
    engine::Random& SoundRandom() { return _random; }
    // A failed landing now would be the "epic" one (after a trick, or before any landing).
    bool FailPending() const { return _failPending; }

    void Update(float dt) override;

  protected:
    void Controller_OnStartJump() override;
    void Controller_OnLand(bool safe) override;
    void Controller_OnTrickSuccess(const TrickConfig* trick, const PoseConfig* pose) override;
    void Controller_OnTrickAcquired(const TrickConfig* trick) override;
    void Controller_OnPoseAquisitionUpdate(const PoseConfig* pose) override;
    void Controller_OnObstacleSmashed(const IHittable* hittable) override;
    void Controller_OnNoTrickAttempt() override;

  private:
    bool _failPending = true;
    engine::Random _random{1};
    std::vector<std::unique_ptr<engine::AudioVoice>> _voices;
    std::vector<std::string> _voiceNames;  // the library's names of _voices
};

}  // namespace game
