/*
 * Shows a title when a track's intro begins and fades it out again. Follow hooks the component to
 * the game manager's state changes, INTRO fills the two texts and starts Show, and that routine
 * drives the group's opacity frame by frame until HideAll puts the title away. Awake has to run
 * first, since the later calls use the opacity group it finds or adds without checking it.
 */
#include "game/ui/screens/IntroText.h"

#include "engine/core/Clock.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiText.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/ui/screens/ScreenParts.h"

namespace game {

namespace {

engine::GameObject* ObjectOf(engine::UiText* text) {
    return text != nullptr ? &text->GetGameObject() : nullptr;
}

}  // namespace

void IntroText::Awake() {
    _mapNameText = FindPart<engine::UiText>(GetGameObject(), "MapName");
    _extraInfoText = FindPart<engine::UiText>(GetGameObject(), "ExtraInfo");
    _cvsGroup = GetGameObject().GetComponent<engine::OpacityGroup>();
    if (_cvsGroup == nullptr) {
        _cvsGroup = GetGameObject().AddComponent<engine::OpacityGroup>();
    }
    SetPartText(_mapNameText, "");
    SetPartText(_extraInfoText, "");
    HideAll();
}

void IntroText::HideAll() {
    _cvsGroup->SetAlpha(0.0f);
    SetPartActive(ObjectOf(_mapNameText), false);
    SetPartActive(ObjectOf(_extraInfoText), false);
}

float IntroText::Opacity() const {
    return _cvsGroup->Alpha();
}

// Runs from both OnEnable and Start; once one of them has subscribed, the active check makes the
// other do nothing. The current state is passed on by hand, so an INTRO that began before the
// subscription still gets its title.
void IntroText::Follow() {
    GameManager* game = GameManager::Of(*this);
    if (game != nullptr && !_stateSub.Active()) {
        _stateSub = game->OnGameStateChange.Subscribe([this](GameStates s) { OnGameStateChange(s); });
        OnGameStateChange(game->GameState());
    }
}

void IntroText::OnGameStateChange(GameStates state) {
    if (state != GameStates::INTRO) {
        return;
    }
    const GameMode* mode = GameManager::ModeOf(*this);
    if (mode == nullptr) {
        return;
    }
    if (const MapDataConfig* map = mode->GetCurrentMapData()) {
        SetPartText(_mapNameText, map->LocalizedName());
        SetPartActive(ObjectOf(_mapNameText), true);
    }
    SetPartText(_extraInfoText, mode->FormalName());
    SetPartActive(ObjectOf(_extraInfoText), !mode->FormalName().empty());
    // A fade still running would end in HideAll and cut the new title short.
    StopRoutine(_routine);
    _routine = StartRoutine(Show());
}

engine::Routine IntroText::Show() {
    _cvsGroup->SetAlpha(fadeCurve.Evaluate(0.0f));
    co_await engine::NextFrame{};
    // The curve is read from 0 towards 1 as t runs down: with a duration of 4 and t at 3 it is
    // read at 0.25.
    for (float t = duration; t > 0.0f; t -= GetClock().UnscaledDeltaTime()) {
        _cvsGroup->SetAlpha(fadeCurve.Evaluate(duration > 0.0f ? 1.0f - t / duration : 1.0f));
        co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
    HideAll();
}

}  // namespace game
