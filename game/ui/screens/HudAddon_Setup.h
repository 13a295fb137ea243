#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "game/core/GameStates.h"

namespace engine {
class UiText;
}  // namespace engine

namespace game {

class AirPlayer;
class GameMode;
class LoadingScreen;
class LobbyScreen;
class MapCarousel;
class ModeMenuScreen;
class TitleScreen;

// The setup screens between races, switched by the game state: the start page in
// START, the mode menu in SETUP_MODE, the track carousel in SETUP_MAP, the lobby
// in SETUP_CHARACTERS and the loading screen in LOAD; every other state hides
// them (BOOT and RESET change nothing). Each page reacts only when it opens or
// closes. The pages are objects of the main overlay, handed in by it.
class HudAddon_Setup : public engine::Component {
  public:
    struct Pages {
        engine::GameObject* startTab = nullptr;
        engine::GameObject* modesTab = nullptr;
        engine::GameObject* mapsTab = nullptr;
        engine::GameObject* charactersTab = nullptr;
        engine::GameObject* mapLoadTab = nullptr;
        engine::GameObject* cupsTab = nullptr;
    };
    Pages pages;
    TitleScreen* title = nullptr;
    ModeMenuScreen* modeMenu = nullptr;
    MapCarousel* carousel = nullptr;
    LobbyScreen* lobby = nullptr;
    LoadingScreen* loading = nullptr;
    std::string gameVersion = "0.1";

    void Start() override;
    void OnDestroy() override;

    void OnGameStateChange(GameStates state);
    void OnModeChanged(GameMode& mode);
    bool MapScrollBusy() const;

  private:
    void ShowPage(engine::GameObject* page, bool& flag, bool show);
    void WriteMaster();
    engine::UiText* TrackHint() const;

    std::vector<engine::Subscription> _subs;
    engine::Subscription _modeSub;
    engine::Subscription _mapSelectionSub;
    bool _authoredTextsLocalized = false;
    bool _startPageActive = false;
    bool _modeSelActive = false;
    bool _mapSelActive = false;
    bool _mapLoadActive = false;
    bool _chrSelActive = false;
    bool _campaignSelActive = false;
    std::string _authoredTrackHint;  // the carousel's hint for phones
};

}  // namespace game
