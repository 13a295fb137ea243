#pragma once

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace engine {
class UiText;
}

namespace game {

class AirPlayer;

// The race overlay's pause banner: shown while the game is paused, naming the
// player who paused in the seat colour, with that player's keys to go on and, when
// the player may leave the race, the control to hold (the hold ring beside it
// fills while it is held). Parts: "Banner", "ExitHint" (texts).
class PauseOverlay : public engine::Component {
  public:
    static constexpr const char* c_pausedTheGameTextFormat_LocID = "game_paused";

    // The overlay shown while paused, holding the "Banner" text; hidden at once.
    void Bind(engine::GameObject* pausedOverlay);
    void Start() override;
    void OnDestroy() override { _pauseSub.Reset(); }

    void OnPauseChanged(bool paused);
    // Whether the player who paused may leave the race from the pause screen (the
    // master, or anyone while the master is away or done).
    static bool PauserMayLeave(const AirPlayer& pauser);

  private:
    engine::GameObject* _pausedOverlay = nullptr;
    engine::UiText* _pausedText = nullptr;
    engine::UiText* _exitHint = nullptr;
    engine::Subscription _pauseSub;
};

}  // namespace game
