/*
 * Switches the setup pages (title, mode menu, cups, tracks, lobby, loading) with the game state
 * and passes game events on to the screens on them. Start hides the pages, subscribes, and then
 * replays the current mode and state, so an overlay made late catches up. One flag per page
 * remembers whether it is open; OnGameStateChange compares it with the new state and acts on a
 * difference. Player events reach the lobby, while WriteMaster keeps the texts about the master
 * current.
 */
#include "game/ui/screens/HudAddon_Setup.h"

#include "engine/ui/UiText.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/ModeCapabilities.h"
#include "game/services/LocalizedText.h"
#include "game/ui/screens/ControlsText.h"
#include "game/ui/screens/LoadingScreen.h"
#include "game/ui/screens/LobbyScreen.h"
#include "game/ui/screens/MapCarousel.h"
#include "game/ui/screens/ModeMenuScreen.h"
#include "game/ui/screens/ScreenParts.h"
#include "game/ui/screens/TitleScreen.h"
#include "game/ui/screens/WaitingText.h"

namespace game {

void HudAddon_Setup::Start() {
    // ShowPage does nothing when the flag already matches, so it would not hide a page that was
    // authored visible. They are switched off directly here.
    for (engine::GameObject* page : {pages.startTab, pages.modesTab, pages.mapsTab, pages.charactersTab,
                                     pages.mapLoadTab, pages.cupsTab}) {
        SetPartActive(page, false);
    }
    if (title != nullptr) {
        title->SetVersion(gameVersion);
    }
    if (const engine::UiText* hint = TrackHint()) {
        // WriteMaster overwrites this hint with key names for a local master, so the authored
        // wording is kept to be put back for a phone.
        _authoredTrackHint = hint->Text();
    }
    GameManager* game = GameManager::Of(*this);
    if (game == nullptr) {
        return;
    }
    _subs.push_back(game->OnGameStateChange.Subscribe([this](GameStates s) { OnGameStateChange(s); }));
    _modeSub = game->OnModeChanged.Subscribe([this](GameMode& mode) { OnModeChanged(mode); });
    // Acts only while the lobby is open. It places a player who starts playing and removes one who
    // stops.
    auto place = [this](AirPlayer& p) {
        if (lobby != nullptr && _chrSelActive) {
            p.IsPlaying() ? lobby->PlacePlayer(p) : lobby->RemovePlayer(p);
        }
    };
    _subs.push_back(game->OnIsPlayingChange.Subscribe(place));
    _subs.push_back(game->OnCharacterChange.Subscribe([this](AirPlayer& p) {
        // Having a plate is the test here, so a character change refreshes a player already shown
        // and never seats a new one.
        if (lobby != nullptr && lobby->Plate(p) != nullptr) {
            lobby->PlacePlayer(p);
        }
    }));
    _subs.push_back(game->OnChrColorChange.Subscribe([this](AirPlayer& p) {
        if (lobby != nullptr) {
            lobby->OnColorChange(p);
        }
    }));
    _subs.push_back(game->OnBoardChange.Subscribe([this](AirPlayer& p) {
        if (lobby != nullptr) {
            lobby->OnBoardChange(p);
        }
    }));
    _subs.push_back(game->OnReadyChange.Subscribe([this](AirPlayer& p) {
        if (lobby != nullptr && _chrSelActive) {
            lobby->OnReadyChange(p);
        }
    }));
    _subs.push_back(
        game->OnCustomizationReject.Subscribe([this](AirPlayer& p, const IUnlockable* item, UnlockType t) {
            if (lobby != nullptr) {
                lobby->OnCustomizationReject(p, item, t);
            }
        }));
    // A join or a leave may change who the master is, so the title and mode pages write the master
    // again. The lobby only needs its waiting text renewed.
    _subs.push_back(game->OnJoinedChange.Subscribe([this](AirPlayer&) {
        if (_modeSelActive || _startPageActive) {
            WriteMaster();
        }
        if (lobby != nullptr && _chrSelActive) {
            lobby->RefreshWaitingText();
        }
    }));
    // A mode may already run (the overlay made after the mode menu).
    if (GameMode* mode = GameManager::ModeOf(*this)) {
        OnModeChanged(*mode);
    }
    // Events report changes only, so the current state is replayed by hand. It comes after the
    // mode, whose track selection is then already being followed when the carousel opens.
    OnGameStateChange(game->GameState());
}

void HudAddon_Setup::OnDestroy() {
    _subs.clear();
    _mapSelectionSub.Reset();
    _modeSub.Reset();
}

bool HudAddon_Setup::MapScrollBusy() const {
    return carousel != nullptr && carousel->ScrollBusy();
}

void HudAddon_Setup::OnModeChanged(GameMode& mode) {
    // Reset before the cast, so that a mode without track selection ends up with no subscription
    // instead of the previous mode's.
    _mapSelectionSub.Reset();
    if (auto* race = dynamic_cast<IModeWithMapSelection*>(&mode)) {
        _mapSelectionSub =
            race->OnMapSelectionChanged.Subscribe([this](const MapDataConfig& item, int idx, int dir) {
                if (carousel != nullptr) {
                    carousel->OnSelectionChanged(&item, idx, dir);
                }
            });
        race->mapScrollBusy = [this] { return MapScrollBusy(); };
    }
}

void HudAddon_Setup::WriteMaster() {
    GameManager* game = GameManager::Of(*this);
    const AirPlayer* master =
        game != nullptr ? game->FindAirPlayer([](const AirPlayer& p) { return p.IsMaster(); }) : nullptr;
    // Without a master only the title is cleared; the mode menu and the track hint keep their last
    // text.
    if (master == nullptr) {
        if (title != nullptr) {
            title->ClearMaster();
        }
        return;
    }
    const DeviceKind kind = DeviceKindOf(master->Uuid());
    if (title != nullptr) {
        title->SetMaster(master->ColorTag(), master->Nickname(), kind);
    }
    if (modeMenu != nullptr) {
        modeMenu->SetMaster(SeatColored(master->ColorTag(), ScreenNickname(master->Nickname(), 16)), kind);
    }
    const std::string keys = ControlsText::TrackMenuKeys(kind);
    // An empty key text means a phone master, for whom the authored hint is shown again.
    SetPartText(TrackHint(), keys.empty() ? _authoredTrackHint : keys);
}

engine::UiText* HudAddon_Setup::TrackHint() const {
    return pages.mapsTab != nullptr ? FindPart<engine::UiText>(*pages.mapsTab, "Hint") : nullptr;
}

void HudAddon_Setup::ShowPage(engine::GameObject* page, bool& flag, bool show) {
    if (flag == show) {
        return;
    }
    flag = show;
    SetPartActive(page, show);
}

void HudAddon_Setup::OnGameStateChange(GameStates state) {
    // Runs once, at the first state other than BOOT. It stands before the early return below, so
    // RESET counts too, and before the page switches, so that the texts WriteMaster writes on
    // opening a page come after the translation.
    if (state != GameStates::BOOT && !_authoredTextsLocalized) {
        // Boot has read the translations and the service is ready: the authored
        // texts of the screens (made before either) take the players' language.
        _authoredTextsLocalized = true;
        LocalizedText::LocalizeAll(GetTransform().Root().GetGameObject());
        if (title != nullptr) {
            title->WriteJoinHelp();
        }
    }
    // Neither state has a page of its own. Returning here leaves the open page and its flag as
    // they are.
    if (state == GameStates::BOOT || state == GameStates::RESET) {
        return;
    }
    const bool start = state == GameStates::START;
    // ShowPage would ignore a repeated state by itself; the outer test also keeps the work of
    // opening from running again. The blocks below follow the same pattern, so a change from
    // SETUP_MODE to SETUP_MAP closes the menu and opens the carousel within one call.
    if (start != _startPageActive) {
        ShowPage(pages.startTab, _startPageActive, start);
        if (start) {
            WriteMaster();
        }
    }
    const bool modes = state == GameStates::SETUP_MODE;
    if (modes != _modeSelActive) {
        ShowPage(pages.modesTab, _modeSelActive, modes);
        if (modeMenu != nullptr) {
            GameManager* game = GameManager::Of(*this);
            // The menu opens only with a game manager to supply its contents; in every other case
            // it is closed.
            modes&& game != nullptr ? modeMenu->Open(game->Menu()) : modeMenu->Close();
        }
        if (modes) {
            WriteMaster();
        }
    }
    const bool maps = state == GameStates::SETUP_MAP;
    if (maps != _mapSelActive) {
        ShowPage(pages.mapsTab, _mapSelActive, maps);
        if (maps) {
            WriteMaster();
        }
        if (carousel != nullptr) {
            auto* mode = dynamic_cast<IModeWithMapSelection*>(GameManager::ModeOf(*this));
            // The carousel needs a mode with track selection for its list and index. If the
            // running mode has none, the page is shown but the carousel is closed.
            if (maps && mode != nullptr) {
                carousel->Open(mode->MapsConfig().maps, mode->CurrentlySelectedMapIdx());
            } else {
                carousel->Close();
            }
        }
    }
    const bool load = state == GameStates::LOAD;
    if (load != _mapLoadActive) {
        ShowPage(pages.mapLoadTab, _mapLoadActive, load);
        if (loading != nullptr) {
            load ? loading->Open() : loading->Close();
        }
    }
    const bool lobbyOpen = state == GameStates::SETUP_CHARACTERS;
    if (lobbyOpen != _chrSelActive) {
        // The flag is set before the lobby opens, so player events raised during Open already pass
        // the _chrSelActive tests in Start.
        ShowPage(pages.charactersTab, _chrSelActive, lobbyOpen);
        if (lobby != nullptr) {
            lobbyOpen ? lobby->Open() : lobby->Close();
        }
    }
    // Only the page is switched here; CupCarousel listens to the same state and opens its own
    // strip.
    ShowPage(pages.cupsTab, _campaignSelActive, state == GameStates::SETUP_CAMPAIGN);
}

}  // namespace game
