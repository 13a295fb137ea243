/*
 * Maps a game state to its printable name through a table indexed by the enum's number, so the
 * table's order must follow the values 0 to 13.
 */
#include "game/core/GameStates.h"

#include <array>

namespace game {

std::string_view ToString(GameStates state) {
    static constexpr std::array<std::string_view, 14> names = {
        "NONE", "BOOT",  "START", "RESET", "SETUP_MODE", "SETUP_MAP", "SETUP_CAMPAIGN", "SETUP_CHARACTERS",
        "LOAD", "INTRO", "INIT",  "GAME",  "PRIZES",     "END"};
    const int index = static_cast<int>(state);
    if (index < 0 || index >= static_cast<int>(names.size())) {
        return "UNKNOWN";
    }
    return names[static_cast<size_t>(index)];
}

}  // namespace game
