/*
 * Pulls character, colour and board indices down to ones the catalogue has.
 */
#include "game/ghosts/GhostLookLimits.h"

#include <algorithm>

namespace game {
namespace {

uint8_t ClampIndex(uint8_t index, int count) {
    if (count <= 0) {
        return 0;
    }
    return static_cast<uint8_t>(std::min<int>(index, count - 1));
}

}  // namespace

void GhostLookLimits::Clamp(uint8_t& characterId, uint8_t& colorId, uint8_t& boardId) const {
    characterId = ClampIndex(characterId, static_cast<int>(colorCountPerCharacter.size()));
    // Indexed by the clamped character: with colour counts {3, 5}, character 7 becomes 1 and
    // colour 9 becomes 4.
    const int colors = colorCountPerCharacter.empty() ? 0 : colorCountPerCharacter[characterId];
    colorId = ClampIndex(colorId, colors);
    boardId = ClampIndex(boardId, boardCount);
}

}  // namespace game
