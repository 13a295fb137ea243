// What a control message from a phone does, by game state.
#include "engine/core/Log.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/ModeCapabilities.h"
#include "game/core/ModeMenu.h"

namespace game {

namespace {

// Compares the text, not the pointers, so a name received from a phone matches the constant.
bool Is(const std::string& button, const char* control) {
    return button == control;
}

}  // namespace

// state is true for a press and false for a release. The game state is looked at first, so one
// control can act in one state and do nothing in another. In the menus, confirm and back act on
// the release and steps through a list on the press, so a single tap acts once.
void AirPlayer::HandleInputMessage(const std::string& button, bool state) {
    const GameStates gameState = _manager.GameState();
    // May be null. The cases below either test it or pass it through dynamic_cast, which gives
    // null for null.
    GameMode* mode = _manager.RunningMode();
    switch (gameState) {
        case GameStates::START:
            // The button's name is not looked at: releasing any control leaves the title.
            if (!state) {
                _manager.PlayUISound(UiSound::GlobalSubmit);
                const int tutored = _manager.GetPlayerCount([](const AirPlayer& p) {
                    return p.IsJoined() && p.PersistentStorage().CompletedTutorial();
                });
                // One joined player who has finished the tutorial is enough to reach the mode
                // menu. With three joined and one tutored the count is 1 and the menu opens; with
                // 0 the tutorial starts directly.
                if (tutored == 0) {
                    _manager.SelectMode(this, c_modeTutorial);
                } else {
                    _manager.SetGameState(GameStates::SETUP_MODE);
                }
            }
            break;
        case GameStates::SETUP_MODE:
        case GameStates::SETUP_MAP:
        case GameStates::SETUP_CAMPAIGN:
            HandleSelectionInput(gameState, button, state);
            break;
        case GameStates::SETUP_CHARACTERS:
            HandleLobbyInput(button, state);
            break;
        case GameStates::LOAD:
            // Any control is offered to the mode, which may refuse it; the sound confirms an
            // accepted command.
            if (mode && mode->CanUseCommands() && mode->ContinueCommand(this)) {
                _manager.PlayUISound(UiSound::GlobalSubmit);
            }
            break;
        case GameStates::INTRO:
            // Comparing with the stored state lets a repeated press pass without counting twice.
            // Two players pressing take the mode's count from 0 to 1 to 2, and one letting go
            // brings it back to 1.
            if (_isPlaying && Is(button, c_btnSkipCinematic) && state != _skipCommand) {
                _skipCommand = state;
                if (auto* cutscenes = dynamic_cast<IModeWithCutscenes*>(mode)) {
                    cutscenes->SetSkipCommandsActive(cutscenes->SkipCommandsActive() + (state ? 1 : -1));
                }
            }
            break;
        case GameStates::GAME:
            if (_isPlaying) {
                HandleRaceInput(button, state);
            }
            break;
        case GameStates::PRIZES:
        case GameStates::END:
            if (!state && Is(button, c_btnRestart)) {
                if (mode && mode->ContinueCommand(this)) {
                    _manager.PlayUISound(UiSound::GlobalSubmit);
                }
            } else if (!state && gameState == GameStates::END && Is(button, c_btnExitMode)) {
                _manager.PlayUISound(UiSound::GlobalSubmit);
                // The empty name clears the pending mode, so the way home ends at the mode menu
                // instead of in another round.
                _manager.SelectMode(this, {});
            }
            break;
        default:
            break;
    }
}

void AirPlayer::HandleSelectionInput(GameStates state, const std::string& button, bool pressed) {
    if (state == GameStates::SETUP_MODE) {
        // ModeOf gives null for a control that names no mode. The press of a mode button passes
        // this test by and matches nothing below; its release makes the choice.
        if (const char* modeName = ModeMenu::ModeOf(button); modeName && !pressed) {
            // Moves the shared highlight to the mode the phone chose, so the menu and the choice
            // agree.
            _manager.Menu().HighlightControl(button);
            _manager.PlayUISound(UiSound::GlobalSubmit);
            _manager.SelectMode(this, modeName);
            return;
        }
        // A keyboard or gamepad walks the menu: up and down move the highlight, confirm
        // chooses it, back returns to the title.
        ModeMenu& menu = _manager.Menu();
        if (pressed && (Is(button, c_btnModeUp) || Is(button, c_btnModeDown))) {
            // Move reports whether the highlight went anywhere; a step that changes nothing makes
            // no sound.
            if (menu.Move(Is(button, c_btnModeUp) ? -1 : 1)) {
                _manager.PlayUISound(UiSound::MapScroll);
            }
        } else if (!pressed && Is(button, c_btnModeConfirm)) {
            if (const ModeMenu::Entry* entry = menu.HighlightedEntry()) {
                _manager.PlayUISound(UiSound::GlobalSubmit);
                _manager.SelectMode(this, std::string(entry->modeName));
            }
        } else if (!pressed && Is(button, c_btnBack)) {
            _manager.PlayUISound(UiSound::GlobalBack);
            _manager.SetGameState(GameStates::START);
        }
        return;
    }
    GameMode* mode = _manager.RunningMode();
    if (state == GameStates::SETUP_MAP) {
        // Null both when no mode runs and when the running mode has no map choice, so one test
        // covers the two.
        auto* maps = dynamic_cast<IModeWithMapSelection*>(mode);
        if (!maps) {
            return;
        }
        if (pressed && (Is(button, c_btnMapChangeLeft) || Is(button, c_btnMapChangeRight))) {
            // The -1 passed in is a step to the left, while a returned -1 is taken as no change
            // and keeps the scroll sound quiet.
            if (maps->RequestMapChange(*this, Is(button, c_btnMapChangeLeft) ? -1 : 1) != -1) {
                _manager.PlayUISound(UiSound::MapScroll);
            }
        } else if (!pressed && Is(button, c_btnBack)) {
            _manager.PlayUISound(UiSound::GlobalBack);
            // Back gives up the mode itself, not just the map: with no name pending, SelectMode
            // returns to the mode menu.
            _manager.SelectMode(this, {});
        } else if (!pressed && Is(button, c_btnMapConfirm) && maps->ConfirmMapSelection(*this)) {
            // ConfirmMapSelection stands last in the condition, so it is called just for a release
            // of the confirm control, and a refusal stays silent.
            _manager.PlayUISound(UiSound::GlobalSubmit);
        }
        return;
    }
    // HandleInputMessage sends three states here and two have returned above, so this part serves
    // SETUP_CAMPAIGN.
    auto* cups = dynamic_cast<IModeWithCampaigns*>(mode);
    if (!cups) {
        return;
    }
    if (pressed && (Is(button, c_btnCupChangeLeft) || Is(button, c_btnCupChangeRight))) {
        if (cups->RequestCampaignChange(*this, Is(button, c_btnCupChangeLeft) ? -1 : 1) != -1) {
            _manager.PlayUISound(UiSound::MapScroll);
        }
    } else if (!pressed && Is(button, c_btnBackCup)) {
        _manager.PlayUISound(UiSound::GlobalBack);
        _manager.SelectMode(this, {});
    } else if (!pressed && Is(button, c_btnCupConfirm) && cups->ConfirmCampaignSelection(*this)) {
        _manager.PlayUISound(UiSound::GlobalSubmit);
    }
}

// Ready, unready and back act on the release; changes of character, colour and board act on the
// press.
void AirPlayer::HandleLobbyInput(const std::string& button, bool pressed) {
    if (!pressed) {
        if (Is(button, c_btnReady)) {
            const bool accepted = _manager.RequestReadyChange(*this, true);
            // The manager may turn the request down; the player then hears the popup sound instead
            // of the ready sound.
            _manager.PlayUISound(accepted ? UiSound::PlayerReady : UiSound::PopupMessage);
        } else if (Is(button, c_btnUnReady)) {
            _manager.RequestReadyChange(*this, false);
            _manager.PlayUISound(UiSound::GlobalBack);
        } else if (Is(button, c_btnLobbyBack)) {
            GameMode* mode = _manager.RunningMode();
            if (mode && mode->AbandonCommand(this)) {
                _manager.PlayUISound(UiSound::GlobalBack);
            }
        }
        return;
    }
    // Any control that is not a left one gives 1 here, even one unrelated to the lobby. That does
    // no harm, as the branches below check the name before using the direction.
    const bool left = Is(button, c_btnCharacterChangeLeft) || Is(button, c_btnColorChangeLeft) ||
                      Is(button, c_btnBoardChangeLeft);
    const int direction = left ? -1 : 1;
    if (Is(button, c_btnCharacterChangeLeft) || Is(button, c_btnCharacterChangeRight)) {
        // A step of 0 goes to the part the player is not changing, before the real step with its
        // last flag set. The board branch does the same the other way round, for character and
        // colour.
        _manager.RequestBoardChange(*this, 0, false, false);
        _manager.RequestCharacterChange(*this, direction, false, true);
        _manager.PlayUISound(UiSound::PlayerChange);
    } else if (Is(button, c_btnColorChangeLeft) || Is(button, c_btnColorChangeRight)) {
        _manager.RequestBoardChange(*this, 0, false, false);
        _manager.RequestColorChange(*this, direction, false, true);
        _manager.PlayUISound(UiSound::PlayerChange);
    } else if (Is(button, c_btnBoardChangeLeft) || Is(button, c_btnBoardChangeRight)) {
        _manager.RequestCharacterChange(*this, 0, false, false);
        _manager.RequestColorChange(*this, 0, false, false);
        _manager.RequestBoardChange(*this, direction, false, true);
        _manager.PlayUISound(UiSound::BoardChange);
    }
}

void AirPlayer::HandleRaceInput(const std::string& button, bool pressed) {
    if (Is(button, c_btnLeft)) {
        _left = pressed;
    } else if (Is(button, c_btnRight)) {
        _right = pressed;
    } else if (Is(button, c_btnJump)) {
        // One control feeds both flags, so holding it jumps and boosts together and releasing it
        // ends both.
        _jump = pressed;
        _boost = pressed;
    } else if (Is(button, c_btnTrick)) {
        _trick = pressed;
    } else if (Is(button, c_btnReset)) {
        // Acts on the press and needs a rider; without one the control is ignored.
        if (IPlayerRider* controller = PlayerController(); pressed && controller) {
            controller->ResetPosition(true);
        }
    } else if (Is(button, c_btnPause)) {
        _manager.PlayUISound(UiSound::GlobalBack);
        if (!pressed) {
            // A player who has finished the race is turned away inside PauseGame, so no test is
            // needed here.
            _manager.PauseGame(this, true);
        }
    } else if (Is(button, c_btnUnpause) || Is(button, c_btnUnpause2)) {
        _manager.PlayUISound(UiSound::MapScroll);
        if (!pressed) {
            _manager.PauseGame(this, false);
        }
    } else if (Is(button, c_btnExitGame)) {
        // With no mode to abandon the game goes home directly. With one, the control must be held:
        // the manager is told of each change and LateUpdate counts the hold down before abandoning
        // the mode. Repeats of the same state are filtered by _exitCommand.
        if (!_manager.RunningMode()) {
            _manager.SetGameState(GameStates::RESET);
        } else if (pressed != _exitCommand) {
            _exitCommand = pressed;
            _manager.SetPauseExitCommandActive(pressed);
        }
    }
}

}  // namespace game
