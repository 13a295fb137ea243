#pragma once

#include <vector>

#include "engine/core/Subscription.h"
#include "game/core/GameStates.h"
#include "game/ui/screens/CardCarousel.h"

namespace engine {
class UiText;
}  // namespace engine

namespace game {

class CampaignConfig;
class GameMode;

// The cup carousel of the cup page (SETUP_CAMPAIGN): a strip of cup cards
// (CampaignArt) centred on the running mode's cup. It opens and closes with the page's
// state, follows the mode's cup changes and tells the mode while it slides.
class CupCarousel : public CardCarousel {
  public:
    // Under the strip: the centred cup's stages and tracks.
    engine::UiText* stagesText = nullptr;

    void Open(const std::vector<const CampaignConfig*>& cups, int selectedIdx);
    void OnSelectionChanged(const CampaignConfig* cup, int idx, int direction);

    void Start() override;
    void OnDestroy() override;

  private:
    void OnGameStateChange(GameStates state);
    void OnModeChanged(GameMode& mode);

    void ShowStages(const CampaignConfig* cup);

    std::vector<engine::Subscription> _subs;
    engine::Subscription _selectionSub;
};

}  // namespace game
