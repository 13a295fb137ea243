#pragma once

namespace game {

// The view ids the game tells a phone to show and the control names a phone sends.
// AirPlayer inherits them, so they read AirPlayer::c_gameView, AirPlayer::c_btnJump.
struct ControllerIds {
    // Views ("show_view_id").
    static constexpr const char* c_loadingScreenView = "view-0";
    static constexpr const char* c_pleaseWaitView = "view-1";
    static constexpr const char* c_masterSelectModeView = "view-2";
    static constexpr const char* c_masterSelectMapView = "view-3";
    static constexpr const char* c_playersSelectCharacterView = "view-4";
    static constexpr const char* c_gameView = "view-5";
    static constexpr const char* c_skipCinematicView = "view-9";
    // Despite the name this is not limited to the master: in PRIZES every phone gets it while the
    // mode accepts commands and prizes are pending.
    static constexpr const char* c_masterResetGameView = "view-10";
    static constexpr const char* c_readyView = "view-11";
    // Serves two situations: a racer who has finished, and a phone without a seat during character
    // selection once four players hold one.
    static constexpr const char* c_waitForOthersView = "view-13";
    static constexpr const char* c_masterStartGame = "view-14";
    static constexpr const char* c_pausedView = "view-20";
    // Goes to the pauser who is the master, and also to any other pauser while no master is
    // available.
    static constexpr const char* c_pausedViewMasterPauser = "view-21";
    static constexpr const char* c_pausedViewPauser = "view-22";
    static constexpr const char* c_masterSelectCampaign = "view-30";

    // Controls ("element").
    static constexpr const char* c_btnLeft = "button_left";
    static constexpr const char* c_btnRight = "button_right";
    static constexpr const char* c_btnJump = "button_jump";
    static constexpr const char* c_btnTrick = "button_trick";
    static constexpr const char* c_btnReset = "button_reset";
    static constexpr const char* c_btnPause = "button_pause";
    static constexpr const char* c_btnUnpause = "button_unpause";
    static constexpr const char* c_btnUnpause2 = "button_unpause2";
    static constexpr const char* c_btnSkipCinematic = "button_skip";
    static constexpr const char* c_btnGameStart = "button_start_game";
    static constexpr const char* c_btnModeSingleRace = "button_mode_single_race";
    static constexpr const char* c_btnModeCup = "button_mode_cup";
    static constexpr const char* c_btnModeTutorial = "button_mode_tutorial";
    static constexpr const char* c_btnModeTimeattack = "button_mode_timeattack";
    // The mode menu walked with a keyboard or gamepad: the highlight up and down, then
    // the highlighted entry chosen (phones have a button per mode).
    static constexpr const char* c_btnModeUp = "button_modeUp";
    static constexpr const char* c_btnModeDown = "button_modeDown";
    static constexpr const char* c_btnModeConfirm = "button_confirmMode";
    // Control names follow no single pattern ("button_cupChangeLeft" but "button_confirmCup"), so
    // take the constant rather than building one name from another.
    static constexpr const char* c_btnCupChangeLeft = "button_cupChangeLeft";
    static constexpr const char* c_btnCupChangeRight = "button_cupChangeRight";
    static constexpr const char* c_btnCupConfirm = "button_confirmCup";
    static constexpr const char* c_btnMapChangeLeft = "button_mapChangeLeft";
    static constexpr const char* c_btnMapChangeRight = "button_mapChangeRight";
    static constexpr const char* c_btnMapConfirm = "button_confirmMap";
    static constexpr const char* c_btnExitGame = "button_exitgame";
    static constexpr const char* c_btnRestart = "button_restart";
    static constexpr const char* c_btnExitMode = "button_exitmode";
    static constexpr const char* c_btnBack = "button_back";
    static constexpr const char* c_btnBackCup = "button_back_cup";
    static constexpr const char* c_btnLobbyBack = "button_lobbyBack";
    static constexpr const char* c_btnReady = "button_ready";
    static constexpr const char* c_btnUnReady = "button_unready";
    static constexpr const char* c_btnBoardChangeLeft = "button_brdChangeLeft";
    static constexpr const char* c_btnBoardChangeRight = "button_brdChangeRight";
    static constexpr const char* c_btnCharacterChangeLeft = "button_chrChangeLeft";
    static constexpr const char* c_btnCharacterChangeRight = "button_chrChangeRight";
    static constexpr const char* c_btnColorChangeLeft = "button_colChangeLeft";
    static constexpr const char* c_btnColorChangeRight = "button_colChangeRight";

    // Message members besides the view: the lesson line of the race page (a text;
    // empty hides it) and the modes the mode menu offers (see ModeMenu.h).
    static constexpr const char* c_objectiveKey = "objective";
    static constexpr const char* c_modesKey = "modes";

    // Mode names the mode-menu controls select.
    static constexpr const char* c_modeSingleRace = "single_race_mode";
    // GameManager::SelectMode compares names exactly with each config's gameModeName, so a mode
    // name must match the settings letter for letter.
    static constexpr const char* c_modeCup = "cup_mode";
    static constexpr const char* c_modeTutorial = "tutorial_mode";
    static constexpr const char* c_modeTimeattack = "timeattack_mode";
};

}  // namespace game
