/*
 * Drives the exit ring's opacity, fill and pop from the game manager's exit command. While the
 * command is active the ring is opaque and its countdown is refilled; after release the countdown
 * runs down through the fade curve. The fill follows the exit progress in both cases.
 */
#include "game/ui/screens/ExitIcon.h"

#include "engine/core/Clock.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiImage.h"
#include "game/core/GameManager.h"
#include "game/ui/anim/ScaleCurveAnimation.h"
#include "game/ui/screens/ScreenParts.h"

namespace game {

void ExitIcon::Awake() {
    _fillImage = FindPart<engine::UiImage>(GetGameObject(), "Fill");
    _scaleAnim = GetGameObject().GetComponent<ScaleCurveAnimation>();
    _mainCvsGroup = GetGameObject().GetComponent<engine::OpacityGroup>();
    if (_mainCvsGroup == nullptr) {
        _mainCvsGroup = GetGameObject().AddComponent<engine::OpacityGroup>();
    }
    SetPartFill(_fillImage, 0.0f);
    _mainCvsGroup->SetAlpha(0.0f);
}

float ExitIcon::Fill() const {
    return _fillImage != nullptr ? _fillImage->FillAmount() : 0.0f;
}
float ExitIcon::Opacity() const {
    return _mainCvsGroup->Alpha();
}

void ExitIcon::LateUpdate(float) {
    GameManager* game = GameManager::Game();
    if (game == nullptr) {
        return;
    }
    if (GameManager::Mode() == nullptr) {
        SetPartFill(_fillImage, 1.0f);
        return;
    }
    if (game->PauseExitCommandActive()) {
        // Plays on the first frame of a hold, not on every frame of it.
        if (!_visible && _scaleAnim != nullptr) {
            _scaleAnim->Play();
        }
        _visible = true;
        _mainCvsGroup->SetAlpha(1.0f);
        _visibleTimeLeft = visibleTime;
    } else {
        _visible = false;
        // Unscaled time lets the fade run on while game time is stopped.
        _visibleTimeLeft -= GetClock().UnscaledDeltaTime();
        // With 0.5 of 2 seconds left the curve is read at 0.75, which the default line turns into
        // 0.25.
        _mainCvsGroup->SetAlpha(_visibleTimeLeft > 0.0f && visibleTime > 0.0f
                                    ? fadeOutCurve.Evaluate(1.0f - _visibleTimeLeft / visibleTime)
                                    : 0.0f);
    }
    SetPartFill(_fillImage, 1.0f - game->PauseExitModeProgress());
}

}  // namespace game
