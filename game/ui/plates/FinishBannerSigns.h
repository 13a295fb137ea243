#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/ui/plates/Nameplate.h"

namespace engine {
class Template;
}  // namespace engine

namespace game {

class FinishLine;

// The finish line's banner as each player sees it: one sign a viewing seat above
// the line, on that seat's private interface layer, showing the seat's banner
// ("Lap: 1/3", "Finish") in its colour, hidden when the banner is.
class FinishBannerSigns : public engine::Component {
  public:
    const engine::Template* signPrefab = nullptr;  // a plate (Nameplate.json)
    float height = 4.0f;                           // metres above the line
    float scale = 3.0f;                            // of the plate

    // Signs for the seats, following the line's banners from now on.
    void SetupForSeats(FinishLine& line, const std::vector<int>& seats);
    Nameplate* SignFor(int seat) const;

    void OnDestroy() override;

  private:
    void Show(int seat);

    engine::Ref<FinishLine> _line;
    std::map<int, engine::Ref<Nameplate>> _signs;
    engine::Subscription _bannerSub;
};

}  // namespace game
