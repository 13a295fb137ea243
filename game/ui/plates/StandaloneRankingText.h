#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiText.h"
#include "game/ui/hud/HudPlayer.h"

namespace game {

class RiderView;

// The placement of one rider on its name plate, written like the HUD's: the
// numeral at the authored size, the suffix at nonNumberTextScale of it. Shown
// only while racing and while the rider is not seated on a lift.
class StandaloneRankingText : public engine::Component {
  public:
    engine::Ref<engine::UiText> rankText;  // the text on the same object when not set
    float nonNumberTextScale = 0.5f;

    // Binds a rider (player or ghost) and the text colour; the text shows
    // nothing until the first placement.
    void Setup(RiderView* pc, const engine::Color& color, PlacementSource placement);

    void Awake() override;
    void LateUpdate(float dt) override;

  private:
    engine::Ref<RiderView> _pc;
    PlacementSource _placement;
    int _rank = 0;
    float _numeralSizeOverride = 1.0f;
};

}  // namespace game
