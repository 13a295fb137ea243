/*
 * Owns the run's audio system and moves it on once per frame. The constructor makes it the main
 * audio system and subscribes to the end of the frame; Update then advances it and, with the null
 * device, keeps the loudest sample until TakePeak hands it out and clears it.
 */
#include "game/boot/GameAudio.h"

#include <algorithm>
#include <utility>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace game {

GameAudio& GameAudio::Create(engine::Runtime& runtime, bool speakers) {
    return runtime.Scenes().PersistentScene().AddSystem<GameAudio>(runtime,
                                                                   engine::AudioSystem::Create(!speakers));
}

GameAudio* GameAudio::Of(engine::Runtime& runtime) {
    return runtime.Scenes().PersistentScene().GetSystem<GameAudio>();
}

GameAudio::GameAudio(engine::Runtime& runtime, std::unique_ptr<engine::AudioSystem> audio)
    : _audio(std::move(audio)), _recording(dynamic_cast<engine::NullAudioDevice*>(&_audio->Device())) {
    engine::AudioSystem::SetMain(_audio.get());
    const engine::Clock* clock = &runtime.GetClock();
    _endOfFrame = runtime.OnEndOfFrame.Subscribe([this, clock] { Update(clock->UnscaledDeltaTime()); });
}

void GameAudio::Update(double frameSeconds) {
    _audio->Update(frameSeconds);
    if (_recording != nullptr) {
        // Frame peaks of 0.2, 0.5 and 0.1 between two TakePeak calls give 0.5.
        _peak = std::max(_peak, _recording->LastPeak());
    }
}

float GameAudio::TakePeak() {
    return std::exchange(_peak, 0.0f);
}

GameAudio::~GameAudio() {
    // The callback has to end first, since Update dereferences _audio.
    _endOfFrame.Reset();
    _audio.reset();  // clears AudioSystem::Main() when it is this one
}

engine::NullAudioDevice* GameAudio::Recording() const {
    return _recording;
}

}  // namespace game
