#pragma once

#include "game/ui/screens/MapArt.h"

namespace game {

class CampaignConfig;

// A cup card of the cup carousel: the cup's picture and, while the card is focused, its
// name in the cup's colour.
class CampaignArt : public MapArt {
  public:
    // Logs and leaves the card empty when the running mode offers no cups.
    void Setup(const CampaignConfig& campaign);
    // The same without asking the running mode (tests, the carousel's own choice).
    void SetupCard(const CampaignConfig& campaign);
    const CampaignConfig* CampaignData() const { return _campaign; }

    // "3 stages: Pinewood Run · Glacier Gully · Midnight Pipe".
    static std::string StagesLine(const CampaignConfig& campaign);

  private:
    const CampaignConfig* _campaign = nullptr;
};

}  // namespace game
