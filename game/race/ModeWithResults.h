#pragma once

#include "engine/core/Event.h"
#include "game/race/RaceResults.h"

namespace game {

class RankingSetupContainer;

// A racing mode that tells how each race ended; the run report follows it (callers
// test for it at run time, as for the capabilities of game/core/ModeCapabilities.h).
class IModeWithResults {
  public:
    virtual ~IModeWithResults() = default;

    // Raised once per race when it ends (the final order is known).
    engine::Event<const RaceResults&> OnRaceResults;
    // Each result board as the mode makes it: the local board first, then the online
    // ones as the service answers.
    engine::Event<const RankingSetupContainer&> OnBoardCreated;
};

}  // namespace game
