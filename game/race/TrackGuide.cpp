/*
 * Remembers the guide that woke last, which spares callers a scene search when they need the
 * current track.
 */
#include "game/race/TrackGuide.h"

#include <vector>

#include "engine/core/Scene.h"

namespace game {

namespace {
const TrackGuide* g_current = nullptr;
}  // namespace

const TrackGuide* TrackGuide::Current() {
    return g_current;
}

const TrackGuide* TrackGuide::In(const engine::Scene& scene) {
    const std::vector<TrackGuide*> guides = scene.FindComponents<TrackGuide>();
    return guides.empty() ? nullptr : guides.front();
}

void TrackGuide::Awake() {
    g_current = this;
}

void TrackGuide::OnDestroy() {
    // A newer guide may have woken before this one goes; its pointer must survive.
    if (g_current == this) {
        g_current = nullptr;
    }
}

}  // namespace game
