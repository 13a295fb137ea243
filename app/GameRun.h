#pragma once

#include "engine/platform/CommandLine.h"

namespace app {

// Runs the game as the command line asks: opens the data folder, boots the game
// (GameBoot), drives the main loop with fixed 1/60 s frames until --frames, a stop
// signal or the game quitting, prints the one-line summary and writes --report.
// Answers the exit status: 0, 1 when the game could not start or the report could
// not be written, 2 for a bad --data-dir.
class GameRun {
  public:
    static int Run(const engine::CommandLine& options);
};

}  // namespace app
