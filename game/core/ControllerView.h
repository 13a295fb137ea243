#pragma once

#include <optional>
#include <string>

#include "game/core/GameStates.h"

namespace game {

// What decides the page a phone shows.
struct ControllerViewContext {
    GameStates state = GameStates::NONE;
    bool isMaster = false;
    bool isPlaying = false;
    bool isReady = false;
    int seat = -1;         // the seat whose colour a playing player shows
    int playingCount = 0;  // players holding a seat
    bool modeRuns = false;
    bool modeAcceptsCommands = false;
    bool modeHasPrizes = false;
    bool prizesPending = false;
    bool raceCompleted = false;
    bool paused = false;
    bool isPauser = false;
    // The master plays and has not finished its race.
    bool masterAvailable = false;
};

// The colour word of a seat (" magenta", " green", " blue", " orange"); empty
// for any other seat.
std::string SeatColorWord(int seat);

// The "show_view_id" text for the situation ("view-5 blue master"); none when the
// view stays as it is.
std::optional<std::string> ChooseControllerView(const ControllerViewContext& context);

}  // namespace game
