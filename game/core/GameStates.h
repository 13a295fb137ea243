#pragma once

#include <string_view>

namespace game {

// The flow of the whole game. NONE..SETUP_MODE belong to the game manager, the
// rest to the running mode, which reports each change back to the manager.
enum class GameStates : int {
    NONE = 0,
    BOOT = 1,
    START = 2,
    RESET = 3,
    SETUP_MODE = 4,
    SETUP_MAP = 5,
    SETUP_CAMPAIGN = 6,
    SETUP_CHARACTERS = 7,
    LOAD = 8,
    INTRO = 9,
    INIT = 10,
    GAME = 11,
    PRIZES = 12,
    END = 13,
};

// "BOOT", "SETUP_MODE", ...; "UNKNOWN" for a value outside the list.
std::string_view ToString(GameStates state);

}  // namespace game
