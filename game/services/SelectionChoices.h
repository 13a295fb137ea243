#pragma once

#include <cstdint>

#include "engine/core/Random.h"
#include "game/services/PlayerUnlocks.h"

namespace game {

// What a player's stored selections are checked against: the characters with their
// colours, and the boards. Indices are the ones kept in the stored data; a null player
// means "no player" (everything is usable). The content catalogue answers both.
class ICharacterChoices {
  public:
    virtual ~ICharacterChoices() = default;
    virtual int CharacterCount() const = 0;
    virtual int ColorCount(int characterIdx) const = 0;
    // True when the stored index, wrapped into range, names a usable character (safeIdx).
    virtual bool ValidateCharacterIdx(int64_t input, int& safeIdx, const PlayerUnlocks* p) const = 0;
    virtual bool ValidateColorIdx(int characterIdx, int64_t input, int& safeIdx,
                                  const PlayerUnlocks* p) const = 0;
    // A random usable character index, -1 when none is usable; then colorIdx gets a random
    // usable colour of it (-1 when none), and stays as it is when there is no character.
    virtual int RandomCharacter(const PlayerUnlocks* p, engine::Random& random, int& colorIdx) const = 0;
};

class IBoardChoices {
  public:
    virtual ~IBoardChoices() = default;
    virtual int BoardCount() const = 0;
    virtual bool ValidateBoardIdx(int64_t input, int& safeIdx, const PlayerUnlocks* p) const = 0;
    // A random usable board index, -1 when none is usable.
    virtual int RandomBoard(const PlayerUnlocks* p, engine::Random& random) const = 0;
};

}  // namespace game
