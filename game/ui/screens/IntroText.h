#pragma once

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Subscription.h"
#include "game/core/GameStates.h"

namespace engine {
class OpacityGroup;
class UiText;
}  // namespace engine

namespace game {

// The title over a track's intro: the track's name and the mode's formal name,
// shown when INTRO begins and faded by fadeCurve over `duration` seconds of real
// time. Parts: "MapName" and "ExtraInfo" (texts); the opacity group on its object.
class IntroText : public engine::Component {
  public:
    float duration = 4.0f;
    engine::Curve fadeCurve = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);

    void Awake() override;
    void OnEnable() override { Follow(); }
    // The overlay is made before the game manager: the first frame finds it.
    void Start() override { Follow(); }
    void OnDisable() override { _stateSub.Reset(); }

    void OnGameStateChange(GameStates state);
    float Opacity() const;

  private:
    void Follow();
    engine::Routine Show();
    void HideAll();

    engine::UiText* _mapNameText = nullptr;
    engine::UiText* _extraInfoText = nullptr;
    engine::OpacityGroup* _cvsGroup = nullptr;
    engine::RoutineHandle _routine;
    engine::Subscription _stateSub;
};

}  // namespace game
