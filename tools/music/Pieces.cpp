/*
 * Keeps the table that maps clip ids to composing functions, and looks pieces up in it by exact
 * id.
 */
#include "tools/music/Pieces.h"

namespace tools::music {

const std::vector<Piece>& AllPieces() {
    static const std::vector<Piece> pieces = {
        {"music_menu", &ComposeMenuTheme},
        {"music_race_1", &ComposePowderRush},
        {"music_race_2", &ComposeIceCircuit},
        {"music_race_3", &ComposeSummitFunk},
    };
    return pieces;
}

const Piece* FindPiece(std::string_view id) {
    for (const Piece& piece : AllPieces()) {
        if (id == piece.id) {
            // Points into the static table, so it stays valid after the call.
            return &piece;
        }
    }
    return nullptr;
}

}  // namespace tools::music
