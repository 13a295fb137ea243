// The limits read off the game's catalogues, kept apart from the clamping so that the
// ghost format (and its fuzz target) builds without the content catalogue.
#include "game/content/SelectableBoardsConfig.h"
#include "game/content/SelectableCharactersConfig.h"
#include "game/ghosts/GhostLookLimits.h"

namespace game {

GhostLookLimits GhostLookLimits::Of(const SelectableCharactersConfig& characters,
                                    const SelectableBoardsConfig& boards) {
    GhostLookLimits limits;
    for (int i = 0; i < characters.Size(); ++i) {
        limits.colorCountPerCharacter.push_back(characters.Item(i).Size());
    }
    limits.boardCount = boards.Size();
    return limits;
}

}  // namespace game
