#pragma once

#include <cstdint>

#include "engine/platform/CommandLine.h"

namespace app {

// Runs the game as the command line asks: opens the data folder, boots the game
// (GameBoot), drives the main loop with fixed 1/60 s frames until --frames, a stop
// signal or the game quitting, prints the one-line summary and writes --report.
// A --screenshot-at picture not yet taken after --frames keeps the run going while
// the first race runs or bots play towards it, for at most c_screenshotExtraFrames
// more frames. Answers the exit status: 0, 1 when
// the game could not start (also: no window without a display), the picture or
// the report could not be written, 2 for a bad --data-dir.
class GameRun {
  public:
    static constexpr std::int64_t c_screenshotExtraFrames = 5 * 60 * 60;  // five minutes of game time

    static int Run(const engine::CommandLine& options);
};

}  // namespace app
