/*
 * Works out the page text for one phone from a snapshot of the game's situation. Choose maps the
 * state and flags to a base view and says whether it may carry a seat colour; ChooseControllerView
 * then appends the colour word and the master mark, in that order. No state is kept and nothing is
 * sent from here, so equal contexts give equal texts.
 */
#include "game/core/ControllerView.h"

#include <array>

#include "game/core/ControllerIds.h"

namespace game {

// Each word brings its own leading space so it can be appended as it is. The range test turns the
// default seat of -1 into an empty text instead of an array index.
std::string SeatColorWord(int seat) {
    static constexpr std::array<const char*, 4> words = {" magenta", " green", " blue", " orange"};
    if (seat < 0 || seat >= static_cast<int>(words.size())) {
        return {};
    }
    return words[static_cast<size_t>(seat)];
}

namespace {

using Ids = ControllerIds;

// colored is only a permission: the colour is added when the player is playing as well.
struct Choice {
    const char* view;
    bool colored;
};

std::optional<Choice> Choose(const ControllerViewContext& c) {
    const bool m = c.isMaster;
    switch (c.state) {
        case GameStates::START:
            return Choice{m ? Ids::c_masterStartGame : Ids::c_pleaseWaitView, false};
        case GameStates::SETUP_MODE:
            return Choice{m ? Ids::c_masterSelectModeView : Ids::c_pleaseWaitView, false};
        case GameStates::SETUP_MAP:
            return Choice{m ? Ids::c_masterSelectMapView : Ids::c_pleaseWaitView, false};
        case GameStates::SETUP_CAMPAIGN:
            return Choice{m ? Ids::c_masterSelectCampaign : Ids::c_pleaseWaitView, false};
        case GameStates::SETUP_CHARACTERS:
            if (!c.isPlaying) {
                // With three players seated a fourth phone sees "view-0"; with four seated it sees
                // "view-13".
                return Choice{c.playingCount < 4 ? Ids::c_loadingScreenView : Ids::c_waitForOthersView,
                              false};
            }
            return Choice{c.isReady ? Ids::c_readyView : Ids::c_playersSelectCharacterView, true};
        case GameStates::LOAD:
            if (!c.modeRuns || !c.modeAcceptsCommands) {
                return Choice{Ids::c_loadingScreenView, false};
            }
            return Choice{m ? Ids::c_masterResetGameView : Ids::c_pleaseWaitView, true};
        case GameStates::INTRO:
            return c.isPlaying ? Choice{Ids::c_skipCinematicView, true}
                               : Choice{Ids::c_pleaseWaitView, false};
        case GameStates::INIT:
            return c.isPlaying ? Choice{Ids::c_gameView, true} : Choice{Ids::c_pleaseWaitView, false};
        case GameStates::GAME:
            if (!c.isPlaying) {
                return Choice{Ids::c_pleaseWaitView, false};
            }
            // Tested before the pause, so a finished racer keeps the waiting page while the others
            // are paused.
            if (c.raceCompleted) {
                return Choice{Ids::c_waitForOthersView, true};
            }
            if (c.paused && !c.isPauser) {
                return Choice{Ids::c_pausedView, true};
            }
            if (c.paused) {
                // Only the pauser gets this far. One who is not the master gets the master's
                // variant when the master cannot act, for example after finishing its race.
                return Choice{
                    m || !c.masterAvailable ? Ids::c_pausedViewMasterPauser : Ids::c_pausedViewPauser, true};
            }
            return Choice{Ids::c_gameView, true};
        case GameStates::PRIZES:
            if (!c.modeHasPrizes) {
                return std::nullopt;
            }
            return Choice{
                c.modeAcceptsCommands && c.prizesPending ? Ids::c_masterResetGameView : Ids::c_pleaseWaitView,
                true};
        case GameStates::END:
            // Without a running mode the master gets the reset page; with one, only while the mode
            // accepts commands.
            return Choice{m && (!c.modeRuns || c.modeAcceptsCommands) ? Ids::c_masterResetGameView
                                                                      : Ids::c_pleaseWaitView,
                          true};
        case GameStates::NONE:
        case GameStates::BOOT:
        case GameStates::RESET:
            return Choice{Ids::c_loadingScreenView, false};
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ChooseControllerView(const ControllerViewContext& context) {
    const std::optional<Choice> choice = Choose(context);
    if (!choice) {
        return std::nullopt;
    }
    std::string view = choice->view;
    // A master without a seat in LOAD may get a coloured view but is not playing, so the text
    // becomes "view-10 master".
    if (choice->colored && context.isPlaying) {
        view += SeatColorWord(context.seat);
    }
    if (context.isMaster) {
        view += " master";
    }
    return view;
}

}  // namespace game
