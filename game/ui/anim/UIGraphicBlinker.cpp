/*
 * Play runs one Blink coroutine at a time. Play and Stop both show the graphic, so an interrupted
 * blink does not leave it hidden.
 */
#include "game/ui/anim/UIGraphicBlinker.h"

#include "engine/ui/Graphic.h"

namespace game {

void UIGraphicBlinker::OnEnable() {
    if (autostart) {
        Play();
    }
}

void UIGraphicBlinker::Play() {
    StopRoutine(_routine);
    if (graphic != nullptr) {
        graphic->SetEnabled(true);
    }
    _routine = StartRoutine(Blink());
}

void UIGraphicBlinker::Stop() {
    if (graphic != nullptr) {
        graphic->SetEnabled(true);
    }
    StopRoutine(_routine);
}

engine::Routine UIGraphicBlinker::Blink() {
    while (IsActiveAndEnabled()) {
        co_await engine::WaitForSecondsRealtime(blinkInterval);
        // The component may have been disabled during the wait, so the state is checked again
        // before the flip.
        if (!IsActiveAndEnabled()) {
            break;
        }
        if (graphic != nullptr) {
            graphic->SetEnabled(!graphic->Enabled());
        }
    }
}

}  // namespace game
