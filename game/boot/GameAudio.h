#pragma once

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Subscription.h"

namespace engine {
class NullAudioDevice;
class Runtime;
}  // namespace engine

namespace game {

// The run's audio: the audio system (the sound card through SDL, or the null device that
// plays nothing and records what was played), the engine's AudioSystem::Main() while it
// lives, advanced at the end of every frame with the unscaled frame time. It is a system of
// the runtime's persistent scene, so it outlives every voice: the scenes' objects (riders,
// the sound manager) are destroyed before the persistent scene's systems.
class GameAudio final : public engine::SceneSystem {
  public:
    // Adds it to the runtime's persistent scene (speakers: SDL, else the null device).
    static GameAudio& Create(engine::Runtime& runtime, bool speakers);
    // The runtime's, or none.
    static GameAudio* Of(engine::Runtime& runtime);

    GameAudio(engine::Runtime& runtime, std::unique_ptr<engine::AudioSystem> audio);
    ~GameAudio() override;

    engine::AudioSystem& Audio() { return *_audio; }
    // The recording of what was played, when the device is the null device.
    engine::NullAudioDevice* Recording() const;
    // The loudest sample the null device put out since the last call (0: nothing audible), and
    // starts over.
    float TakePeak();

  private:
    void Update(double frameSeconds);

    std::unique_ptr<engine::AudioSystem> _audio;
    engine::NullAudioDevice* _recording = nullptr;
    float _peak = 0.0f;
    engine::Subscription _endOfFrame;
};

}  // namespace game
