#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ui/plates/StandaloneRankingText.h"

namespace game {

// One copy of a rider's name plate for one viewing player's camera: a world
// canvas facing the camera, on that player's private interface layer, with the
// name in the owner's colour, a colour bar and the placement. Its layout is
// data/UI/Hud/Nameplate.json ("Name", "Bar", "Rank").
class Nameplate : public engine::Component {
  public:
    engine::Ref<engine::UiText> text;
    engine::Ref<engine::UiImage> coloredGraphic;
    engine::Ref<engine::OpacityGroup> rootCvsGroup;
    engine::Ref<StandaloneRankingText> ranking;

    // The text is shown as given (callers escape player text).
    void Refresh(const std::string& shownText, const engine::Color& color);
    // Only cameras drawing that layer see the plate.
    void SetWorldLayers(int layer);
    void SetRootAlpha(float alpha);
    float RootAlpha() const;
    void SetShown(bool shown);
    bool Shown() const;

    void Awake() override;
};

}  // namespace game
