#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/ui/screens/CardCarousel.h"

namespace game {

class MapArt;
class MapDataConfig;

// The track carousel: a strip of track cards (MapArt), centred on the selected track.
class MapCarousel : public CardCarousel {
  public:
    using Items = std::vector<std::shared_ptr<const MapDataConfig>>;
    // Fills one new card with its track (the game's players by default).
    using CardSetup = std::function<void(MapArt&, const MapDataConfig&)>;

    CardSetup cardSetup;

    void Open(const Items& items, int selectedIdx);
    // The mode's selection changed: (item, idx, direction); ignored while closed.
    void OnSelectionChanged(const MapDataConfig* item, int idx, int direction) {
        SelectionChanged(item, idx, direction);
    }
};

}  // namespace game
