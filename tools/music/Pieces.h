#pragma once

#include <string_view>
#include <vector>

#include "tools/music/Score.h"

// The game's music: one menu theme and three race pieces, each a loop of at
// least 90 seconds composed in code.
namespace tools::music {

struct Piece {
    const char* id;  // the clip id; the file is id + ".ogg"
    Score (*compose)();
};

const std::vector<Piece>& AllPieces();
const Piece* FindPiece(std::string_view id);

// Each in its own file under pieces/.
Score ComposeMenuTheme();   // "Lodge Lights": F major, 96 bpm, swung electric piano and vibraphone
Score ComposePowderRush();  // race 1: E minor, 150 bpm, guitar rock
Score ComposeIceCircuit();  // race 2: C minor, 128 bpm, electro
Score ComposeSummitFunk();  // race 3: B-flat major, 116 bpm, funk with horns

}  // namespace tools::music
