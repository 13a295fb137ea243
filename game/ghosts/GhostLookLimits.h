#pragma once

#include <cstdint>
#include <vector>

namespace game {

class SelectableBoardsConfig;
class SelectableCharactersConfig;

// How many characters, colours per character and boards the game's catalogue has,
// so that looks read from a recording always name something that exists.
struct GhostLookLimits {
    std::vector<int> colorCountPerCharacter;  // one entry per character
    int boardCount = 0;

    // Each index becomes at most the last valid one (0 when there is none); the
    // colour is checked against the already clamped character.
    void Clamp(uint8_t& characterId, uint8_t& colorId, uint8_t& boardId) const;

    // The limits of the game's catalogues.
    static GhostLookLimits Of(const SelectableCharactersConfig& characters,
                              const SelectableBoardsConfig& boards);
};

}  // namespace game
