/*
 * Drives a cover's opacity, either at once or over several frames. Begin stores the callback and
 * replaces the running routine, so an interrupted fade never calls its own callback. Both ways set
 * the opacity through SetOpacity, which also switches the cover object on or off.
 */
#include "game/ui/screens/HudAddon_Fader.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/ui/OpacityGroup.h"

namespace game {

float HudAddon_Fader::Opacity() const {
    return loadingScreenCvs != nullptr ? loadingScreenCvs->Alpha() : 0.0f;
}

void HudAddon_Fader::SetOpacity(float alpha) {
    if (loadingScreenCvs == nullptr) {
        return;
    }
    loadingScreenCvs->SetAlpha(alpha);
    loadingScreenCvs->GetGameObject().SetActive(loadingScreenCvs->Alpha() > 0.0f);
}

void HudAddon_Fader::Show() {
    StopRoutine(_canvasFadeRoutine);
    _fading = false;
    SetOpacity(1.0f);
}

void HudAddon_Fader::Hide() {
    StopRoutine(_canvasFadeRoutine);
    _fading = false;
    SetOpacity(0.0f);
}

void HudAddon_Fader::FadeIn(std::function<void()> onComplete) {
    Begin(true, std::move(onComplete));
}

void HudAddon_Fader::FadeOut(std::function<void()> onComplete) {
    Begin(false, std::move(onComplete));
}

void HudAddon_Fader::Begin(bool in, std::function<void()> onComplete) {
    _onFadeComplete = std::move(onComplete);
    StopRoutine(_canvasFadeRoutine);
    _fading = true;
    _canvasFadeRoutine = StartRoutine(Fade(in));
}

void HudAddon_Fader::Complete() {
    _fading = false;
    // The callback may start the next fade.
    std::function<void()> done = std::move(_onFadeComplete);
    // Cleared before the call: clearing afterwards would wipe the callback of a fade started
    // inside it.
    _onFadeComplete = nullptr;
    if (done) {
        done();
    }
}

engine::Routine HudAddon_Fader::Fade(bool in) {
    const float duration = std::max(fadeTime, 1e-6f);
    // Time is derived from the current opacity: with fadeTime 2 and opacity 0.25, t starts at 0.5,
    // so fading in takes 1.5 seconds and fading out 0.5.
    float t = fadeTime * Opacity();
    while (in ? t < fadeTime : t > 0.0f) {
        SetOpacity(fadeCurve.Evaluate(std::clamp(t / duration, 0.0f, 1.0f)));
        co_await engine::NextFrame{};
        const float dt = GetClock().UnscaledDeltaTime();
        t += in ? dt : -dt;
    }
    SetOpacity(in ? 1.0f : 0.0f);
    Complete();
}

}  // namespace game
