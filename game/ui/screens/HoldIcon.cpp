/*
 * Drives a ring that shows how long a control has been held. Each LateUpdate asks the subclass
 * through Read what to show, then sets the fill and the opacity; ExitIcon reads the pause exit
 * from the game manager, SkipIcon the cutscene skip from the running mode. Awake must have run
 * first, as the opacity group is used without a check.
 */
#include "game/ui/screens/HoldIcon.h"

#include "engine/core/Clock.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiImage.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/ModeCapabilities.h"
#include "game/ui/anim/ScaleCurveAnimation.h"
#include "game/ui/screens/ScreenParts.h"

namespace game {

void HoldIcon::Awake() {
    _fillImage = FindPart<engine::UiImage>(GetGameObject(), "Fill");
    _scaleAnim = GetGameObject().GetComponent<ScaleCurveAnimation>();
    _mainCvsGroup = GetGameObject().GetComponent<engine::OpacityGroup>();
    if (_mainCvsGroup == nullptr) {
        _mainCvsGroup = GetGameObject().AddComponent<engine::OpacityGroup>();
    }
    SetPartFill(_fillImage, 0.0f);
    _mainCvsGroup->SetAlpha(0.0f);
}

float HoldIcon::Fill() const {
    return _fillImage != nullptr ? _fillImage->FillAmount() : 0.0f;
}
float HoldIcon::Opacity() const {
    return _mainCvsGroup->Alpha();
}

void HoldIcon::LateUpdate(float) {
    const Hold hold = Read();
    if (hold.kind == Hold::Kind::Skip) {
        return;
    }
    // Clearing the remaining time as well keeps an old fade from resuming when there is something
    // to follow again.
    if (hold.kind == Hold::Kind::Idle) {
        SetPartFill(_fillImage, 1.0f);
        _visible = false;
        _visibleTimeLeft = 0.0f;
        _mainCvsGroup->SetAlpha(0.0f);
        return;
    }
    if (hold.holding) {
        // Plays the pop once per hold: _visible stays true while holding and turns false on
        // release, even though the ring is still fading.
        if (!_visible && _scaleAnim != nullptr) {
            _scaleAnim->Play();
        }
        _visible = true;
        _mainCvsGroup->SetAlpha(1.0f);
        _visibleTimeLeft = visibleTime;
    } else {
        _visible = false;
        _visibleTimeLeft -= GetClock().UnscaledDeltaTime();
        // With visibleTime 2 and 0.5 left, the curve is read at 0.75, which the default line turns
        // into an opacity of 0.25. The visibleTime test avoids a division by zero.
        _mainCvsGroup->SetAlpha(_visibleTimeLeft > 0.0f && visibleTime > 0.0f
                                    ? fadeOutCurve.Evaluate(1.0f - _visibleTimeLeft / visibleTime)
                                    : 0.0f);
    }
    SetPartFill(_fillImage, hold.fill);
}

HoldIcon::Hold ExitIcon::Read() {
    GameManager* game = GameManager::Of(*this);
    if (game == nullptr) {
        return {};
    }
    if (GameManager::ModeOf(*this) == nullptr) {
        return {Hold::Kind::Idle};
    }
    // The progress is inverted: 0.25 gives a fill of 0.75, and the ring is full when it reaches 0.
    return {Hold::Kind::Follow, game->PauseExitCommandActive(), 1.0f - game->PauseExitModeProgress()};
}

HoldIcon::Hold SkipIcon::Read() {
    const auto* mode = dynamic_cast<const IModeWithCutscenes*>(GameManager::ModeOf(*this));
    if (mode == nullptr) {
        return {};
    }
    if (!mode->CutsceneIsRunning()) {
        return {Hold::Kind::Idle};
    }
    return {Hold::Kind::Follow, mode->SkipCommandsActive() > 0, mode->SkipCommandProgressRatio()};
}

}  // namespace game
