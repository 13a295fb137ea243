#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "game/core/seams/LoadingCoverSeam.h"

namespace engine {
class OpacityGroup;
}

namespace game {

// The full-screen cover shown while scenes load. Fades run on real time and start
// from the cover's current opacity, so a fade reverses a half-finished one
// without a jump. The cover object is switched off while fully clear.
class HudAddon_Fader : public engine::Component, public ILoadingCover {
  public:
    engine::Curve fadeCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float fadeTime = 1.0f;
    engine::OpacityGroup* loadingScreenCvs = nullptr;

    void Show();
    void Hide();
    void FadeIn(std::function<void()> onComplete) override;
    void FadeOut(std::function<void()> onComplete);
    float Opacity() const;
    bool Fading() const { return _fading; }

    // ILoadingCover
    void ShowAtOnce() override { Show(); }
    void FadeOut() override { FadeOut(nullptr); }

  private:
    void SetOpacity(float alpha);
    void Begin(bool in, std::function<void()> onComplete);
    engine::Routine Fade(bool in);
    void Complete();

    engine::RoutineHandle _canvasFadeRoutine;
    std::function<void()> _onFadeComplete;
    bool _fading = false;
};

}  // namespace game
