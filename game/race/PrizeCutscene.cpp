/*
 * Starting a sequence counts it and calls `onFinished` before returning.
 */
#include "game/race/PrizeCutscene.h"

namespace game {

void PrizeCutscene::StartPrizesSequence(std::function<void()> onFinished) {
    ++_sequencesStarted;
    if (onFinished) {
        onFinished();
    }
}

}  // namespace game
