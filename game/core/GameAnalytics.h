#pragma once

#include "engine/core/Component.h"

namespace game {

// An analytics component on the game manager's object. The manager initialises it
// when it first runs (after every component of its object exists); the component
// then listens to the game on its own. The implementation sits above the race
// (game/telemetry), which is why the manager knows it only by this base.
class GameAnalytics : public engine::Component {
  public:
    virtual void Init() = 0;
};

}  // namespace game
