/*
 * Starts a batch of preloads and reports their joint completion once, through state that the
 * completion callbacks share and keep alive.
 */
#include "game/content/Preloading.h"

#include <algorithm>
#include <memory>

namespace game {

void PreloadAll(const std::vector<IPreloadable*>& items, std::function<void()> allDone) {
    struct State {
        std::vector<IPreloadable*> pending;
        std::function<void()> allDone;
        bool finished = false;
        bool starting = true;

        void FinishIfDone() {
            if (!finished && !starting && pending.empty()) {
                finished = true;
                allDone();
            }
        }
    };
    auto state = std::make_shared<State>();
    state->allDone = std::move(allDone);
    for (IPreloadable* item : items) {
        if (!item->IsPreloaded()) {
            state->pending.push_back(item);
        }
    }
    // Iterates a copy because a report arriving inside StartPreloading erases from pending.
    const std::vector<IPreloadable*> toStart = state->pending;
    for (IPreloadable* item : toStart) {
        item->StartPreloading([state](IPreloadable& done) {
            std::erase(state->pending, &done);
            state->FinishIfDone();
        });
    }
    // Until this flips, synchronous reports cannot fire allDone from inside the loop.
    state->starting = false;
    state->FinishIfDone();
}

}  // namespace game
