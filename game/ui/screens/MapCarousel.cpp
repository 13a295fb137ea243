/*
 * Opens the strip from a list of tracks, using the raw item pointers as the cards' identities and
 * a callback that styles each new card and fills it with its track.
 */
#include "game/ui/screens/MapCarousel.h"

#include "engine/core/GameObject.h"
#include "game/ui/screens/MapArt.h"

namespace game {

void MapCarousel::Open(const Items& items, int selectedIdx) {
    std::vector<const void*> identities;
    for (const auto& item : items) {
        identities.push_back(item.get());
    }
    OpenWith(identities, selectedIdx, [this, &items](engine::GameObject& card, int index) {
        MapArt* art = card.AddComponent<MapArt>();
        if (cardStyle) {
            cardStyle(*art);
        }
        art->ResetScaleAnim();
        // A null item still gets a styled card, just without track data.
        if (const MapDataConfig* data = items[static_cast<size_t>(index)].get()) {
            if (cardSetup) {
                cardSetup(*art, *data);
            } else {
                art->Setup(*data);
            }
        }
        return art;
    });
}

}  // namespace game
