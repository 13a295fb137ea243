// The HUD's laps: the running lap's timer and the finished laps' times, the lap
// line ("Lap 2/3") and the cover that hides the view while the rider changes
// laps or is put back on the course.
#include <algorithm>

#include "engine/assets/Template.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/RaceData.h"
#include "game/services/LocalizedText.h"
#include "game/services/TextFormat.h"
#include "game/ui/hud/HudFormats.h"
#include "game/ui/hud/PlayerHud.h"
#include "game/ui/hud/Present.h"

namespace game {

// ---- lap timers

void PlayerHud::RefreshLapTimer() {
    const RiderView* rider = _player.Get();
    if (rider == nullptr || rider->MovementDisabed() || !_playerAssigned || !_target ||
        _target->raceData == nullptr || !_curLapText) {
        return;
    }
    const float lapTime = _target->raceData->GetCurrentLapTime();
    if (lapTime != _raceTime) {
        _raceTime = lapTime;
        _curLapText->SetText(FormatLapTime(lapTime));
    }
}

void PlayerHud::CreateLapText(float oldLapTime) {
    if (engine::UiText* running = _curLapText.Get()) {
        SetAlpha(gamePanelCvsGroup, 0.0f);  // back with the next "movement enabled"
        running->SetText(FormatLapTime(oldLapTime));
    }
    engine::GameObject* parent = lapTimerParent.Get();
    if (_templates.lapTimer == nullptr || parent == nullptr) {
        return;
    }
    engine::GameObject& copy = _templates.lapTimer->Instantiate(parent->GetTransform());
    copy.SetActive(true);
    _curLapText = copy.GetComponent<engine::UiText>();
    _raceTime = -1.0f;
    _lapTexts.push_back(_curLapText);
}

void PlayerHud::ClearOldLapTexts() {
    for (auto& text : _lapTexts) {
        if (Present(text) && text != _curLapText) {
            engine::Destroy(&text->GetGameObject());
        }
    }
    _lapTexts.clear();
    if (_curLapText) {
        _lapTexts.push_back(_curLapText);
    }
}

std::vector<engine::UiText*> PlayerHud::LapTexts() const {
    std::vector<engine::UiText*> texts;
    for (const auto& text : _lapTexts) {
        if (Present(text)) {
            texts.push_back(text.Get());
        }
    }
    return texts;
}

// ---- lap line

void PlayerHud::RefreshLapLine() {
    engine::UiText* text = lapText.Get();
    if (text == nullptr) {
        return;
    }
    const int laps = _lapCount ? _lapCount() : 0;
    // The running lap; a finished player's race data has begun one more.
    const int lap = _target && _target->raceData != nullptr
                        ? std::min(_target->raceData->GetLapsCount() + 1, std::max(laps, 1))
                        : 1;
    if (lap == _shownLap && laps == _shownLapCount) {
        return;
    }
    _shownLap = lap;
    _shownLapCount = laps;
    text->GetGameObject().SetActive(laps > 0);
    if (laps > 0) {
        const std::string format =
            LocalizedText::LocalizeString("game_hud_lap", "Lap {0}/{1}", "%lap%", "%laps%");
        text->SetText(FormatText(format, {std::to_string(lap), std::to_string(laps)}));
    }
}

std::string PlayerHud::LapLine() const {
    const engine::UiText* text = lapText.Get();
    return text != nullptr && text->GetGameObject().ActiveInHierarchy() ? text->Text() : std::string();
}

// ---- the cover over a lap change or a reset

void PlayerHud::SetCover(float amount) {
    _cover = std::clamp(amount, 0.0f, 1.0f);
    if (engine::UiImage* cover = lapFadePanel.Get()) {
        engine::Color color = _coverColor;
        color.a *= _cover;
        cover->SetColor(color);
    }
}

namespace {

float Smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

}  // namespace

// The whole view darkens evenly over the first half of the duration, is covered
// at its middle (when a warped rider and its camera jump) and clears over the
// second half. An even fade rather than a sweep: a sweep is a hard-edged dark
// shape across part of the view for most of its time.
engine::Routine PlayerHud::LapWipe(float duration) {
    SetActive(lapCounterPanel, true);
    SetActive(lapCounterText, false);
    SetActive(finalLapTextObject, false);
    const float half = duration * 0.5f;
    if (lapFadePanel && half > 0.0f) {
        for (float t = half; t > 0.0f;) {
            t -= GetClock().DeltaTime();
            SetCover(Smooth(1.0f - t / half));
            co_await engine::NextFrame{};
        }
        SetCover(1.0f);
        co_await engine::NextFrame{};
        for (float t = half; t > 0.0f;) {
            t -= GetClock().DeltaTime();
            SetCover(Smooth(t / half));
            co_await engine::NextFrame{};
        }
    }
    SetCover(0.0f);
    SetActive(lapCounterPanel, true);
    SetActive(gamePanel, true);
}

}  // namespace game
