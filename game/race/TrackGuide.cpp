/*
 * Hands out the guide that woke last; an older one, destroyed later, leaves it in place.
 */
#include "game/race/TrackGuide.h"

namespace game {

namespace {
const TrackGuide* g_current = nullptr;
}  // namespace

const TrackGuide* TrackGuide::Current() {
    return g_current;
}

void TrackGuide::Awake() {
    g_current = this;
}

void TrackGuide::OnDestroy() {
    if (g_current == this) {
        g_current = nullptr;
    }
}

}  // namespace game
