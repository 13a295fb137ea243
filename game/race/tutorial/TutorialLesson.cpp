/*
 * Gives a rider its next objective: the base class's trigger calls SetPlayerObjective, which
 * passes the lesson's id, text key and translated text to the rider's Objective, initialized just
 * before.
 */
#include "game/race/tutorial/TutorialLesson.h"

#include "game/race/tutorial/Objective.h"
#include "game/rider/PlayerController.h"
#include "game/services/LocalizedText.h"

namespace game {

std::string TutorialLesson::ObjectiveText() const {
    const std::string key = GetObjectiveUIText();
    return LocalizedText::LocalizeString(key, key);
}

void TutorialLesson::SetPlayerObjective(PlayerController& rider) {
    // Riders without an objective (ghosts) ride through.
    if (Objective* objective = Objective::Of(rider)) {
        objective->Initialize(rider);
        objective->Reach(pathId, GetObjectiveUIText(), ObjectiveText());
    }
}

}  // namespace game
