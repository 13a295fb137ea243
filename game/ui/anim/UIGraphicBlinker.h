#pragma once

#include "engine/core/Component.h"

namespace engine {
class Graphic;
}

namespace game {

// Flips a graphic on and off every `blinkInterval` seconds of real time while
// the blinker is enabled.
class UIGraphicBlinker : public engine::Component {
  public:
    engine::Graphic* graphic = nullptr;
    float blinkInterval = 0.6f;
    bool autostart = true;

    void OnEnable() override;
    void Play();
    // Shows the graphic and stops blinking.
    void Stop();

  private:
    engine::Routine Blink();
    engine::RoutineHandle _routine;
};

}  // namespace game
