#pragma once

#include <string>

#include "game/race/tutorial/TutorialObjectiveHolderBase.h"

namespace game {

// One lesson of a tutorial track. A rider entering its volume gets the lesson as its
// objective (TutorialObjective: the HUD's objective line and the phone's lesson line
// show its translated text). The lesson's checkpoint on the same object ("Lesson n")
// makes the retry position the rider's respawn point.
class TutorialLesson : public TutorialObjectiveHolderBase {
  public:
    std::string pathId;  // "Lesson 1", "Lesson 2", ...

    // The lesson's text in the players' language (its key when there is no translation).
    std::string ObjectiveText() const;

  protected:
    void SetPlayerObjective(PlayerController& rider) override;
};

}  // namespace game
