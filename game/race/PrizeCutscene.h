#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace game {

// The prize ceremony on the prizes scene's "PrizeCutscene" anchor: the winners'
// prizes are presented, then the mode goes on. The stages that show each prize are
// not built yet, so a sequence ends as soon as it starts (the prizes are already
// stored with the players); a run never waits here.
class PrizeCutscene : public engine::Component {
  public:
    // Runs the ceremony; `onFinished` runs once when it is over.
    void StartPrizesSequence(std::function<void()> onFinished);
    // Sequences started so far (tests).
    int SequencesStarted() const { return _sequencesStarted; }

  private:
    int _sequencesStarted = 0;
};

}  // namespace game
