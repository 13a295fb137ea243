#pragma once

#include <functional>
#include <vector>

#include "game/content/Unlockable.h"

namespace game {

// Starts preloading every item that is not preloaded yet and calls allDone once,
// when the last of them has reported (at once when nothing was pending). Items may
// report more than once; the items must outlive their loading.
void PreloadAll(const std::vector<IPreloadable*>& items, std::function<void()> allDone);

// A catalogue's preloading: at once when it is marked preloaded; otherwise every
// item's, after which the catalogue is marked and reports (once) with itself.
template <class Item>
void PreloadCatalogue(IPreloadable& catalogue, bool& isPreloaded, std::vector<Item>& items,
                      IPreloadable::Completion onComplete) {
    if (isPreloaded) {
        if (onComplete) {
            onComplete(catalogue);
        }
        return;
    }
    std::vector<IPreloadable*> pending;
    for (Item& item : items) {
        pending.push_back(&item);
    }
    PreloadAll(pending, [&catalogue, &isPreloaded, onComplete] {
        isPreloaded = true;
        if (onComplete) {
            onComplete(catalogue);
        }
    });
}

}  // namespace game
