#pragma once

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace engine {
class UiText;
}

namespace game {

// The race overlay's pause banner: shown while the game is paused, naming the
// player who paused in the seat colour. Part: "Banner" (text).
class PauseOverlay : public engine::Component {
  public:
    static constexpr const char* c_pausedTheGameTextFormat_LocID = "game_paused";

    // The overlay shown while paused, holding the "Banner" text; hidden at once.
    void Bind(engine::GameObject* pausedOverlay);
    void Start() override;
    void OnDestroy() override { _pauseSub.Reset(); }

    void OnPauseChanged(bool paused);

  private:
    engine::GameObject* _pausedOverlay = nullptr;
    engine::UiText* _pausedText = nullptr;
    engine::Subscription _pauseSub;
};

}  // namespace game
