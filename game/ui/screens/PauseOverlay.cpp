/*
 * Fills and shows the pause banner when the game reports a pause, and hides it on resume. Bind
 * supplies the overlay and its texts, Start subscribes to the game manager, and OnPauseChanged
 * then asks that manager who paused.
 */
#include "game/ui/screens/PauseOverlay.h"

#include "engine/ui/RichText.h"
#include "engine/ui/UiText.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/services/LocalizationManager.h"
#include "game/services/TextFormat.h"
#include "game/ui/screens/ControlsText.h"
#include "game/ui/screens/ScreenParts.h"
#include "game/ui/screens/WaitingText.h"

namespace game {

void PauseOverlay::Bind(engine::GameObject* pausedOverlay) {
    _pausedOverlay = pausedOverlay;
    if (_pausedOverlay != nullptr) {
        _pausedText = FindPart<engine::UiText>(*_pausedOverlay, "Banner");
        _exitHint = FindPart<engine::UiText>(*_pausedOverlay, "ExitHint");
        _pausedOverlay->SetActive(false);
    }
}

void PauseOverlay::Start() {
    if (GameManager* game = GameManager::Of(*this)) {
        _pauseSub = game->OnPauseChanged.Subscribe([this](bool paused) { OnPauseChanged(paused); });
    }
}

void PauseOverlay::OnPauseChanged(bool paused) {
    if (!paused) {
        SetPartActive(_pausedOverlay, false);
        return;
    }
    GameManager* game = GameManager::Of(*this);
    const AirPlayer* pauser = game != nullptr ? game->Pauser() : nullptr;
    // With no known pauser there is nobody to name, so the overlay stays as it was.
    if (pauser == nullptr) {
        return;
    }
    std::string format;
    // Without a localization manager or a translation the banner keeps its present text; the hint
    // below is written either way.
    if (LocalizationManager* loc = GameManager::Localization();
        loc != nullptr && loc->TryGetTranslatedString(c_pausedTheGameTextFormat_LocID, format,
                                                      LocalizationManager::c_locTagArg_playerColor,
                                                      LocalizationManager::c_locTagArg_playerName)) {
        SetPartText(_pausedText,
                    FormatText(format, {pauser->ColorTag(), engine::EscapeRichText(pauser->Nickname())}));
    }
    // The hint cuts the nickname at 16 characters, while the banner above takes it whole.
    SetPartText(_exitHint, ControlsText::PauseHelp(
                               DeviceKindOf(pauser->Uuid()),
                               SeatColored(pauser->ColorTag(), ScreenNickname(pauser->Nickname(), 16)),
                               PauserMayLeave(*pauser)));
    // Shown last, once the texts name the current pauser.
    SetPartActive(_pausedOverlay, true);
}

bool PauseOverlay::PauserMayLeave(const AirPlayer& pauser) {
    if (pauser.IsMaster()) {
        return true;
    }
    const AirPlayer* master = pauser.Manager().FindAirPlayer([](const AirPlayer& p) { return p.IsMaster(); });
    // For a player who isn't the master, a master who is playing and has not finished the race is
    // the one case that answers false.
    return master == nullptr || !master->IsPlaying() || master->RaceCompleted();
}

}  // namespace game
