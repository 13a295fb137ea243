#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/ui/boards/HudAddon_Leaderboard.h"
#include "game/ui/hud/HudAssets.h"
#include "game/ui/screens/ScreensStyle.h"

namespace controller {
struct JoinCode;
}
namespace engine {
class Canvas;
class DataFolder;
class Template;
class FontLibrary;
class Scene;
}  // namespace engine

namespace game {

class CupCarousel;
class HudAddon_Fader;
class HudAddon_Game;
class HudAddon_Setup;
class PauseOverlay;
class TitleScreen;

// The shared screen overlay of the whole run, on an object that survives scene
// loads: the setup screens, the race overlay with the players' HUDs, the result
// boards, the pause banner with the hold-to-exit ring and the loading cover, laid
// out by "UI/MainHud.json" (cards and plates by their own templates, the HUD and
// boards by "UI/Hud/" and "UI/Boards/") and timed by "UI/Screens.json".
class MainHud : public engine::Component {
  public:
    // Builds the overlay in the scene; none, with the reason in error, when a
    // layout file is missing or wrong. Make it before the game manager, whose
    // loading cover is Fader().
    static MainHud* Create(engine::Scene& scene, const engine::DataFolder& data, std::string& error);

    HudAddon_Setup& Setup() const { return *_setup; }
    HudAddon_Fader& Fader() const { return *_fader; }
    HudAddon_Game& Game() const { return *_game; }
    HudAddon_Leaderboard& Leaderboard() const { return *_leaderboard; }
    PauseOverlay& Pause() const { return *_pause; }
    TitleScreen* Title() const { return _title; }
    // The cup page's carousel (none when the layout has no cup page).
    CupCarousel* Cups() const { return _cups; }
    engine::Canvas& Canvas() const { return *_canvas; }
    const ScreensStyle& Style() const { return _style; }

    // The phone server's address and QR code for the start page.
    void SetJoinCode(const controller::JoinCode& code);

  private:
    bool Build(const engine::DataFolder& data, std::string& error);
    bool BuildRaceParts(const engine::DataFolder& data, std::string& error);
    bool BuildCupCarousel(const engine::DataFolder& data, engine::GameObject& cupsTab,
                          const engine::Template& card, std::string& error);
    template <class Icon>
    void AddHoldIcon(engine::GameObject* object);

    ScreensStyle _style;
    HudAssets _hudAssets;
    BoardAssets _boardAssets;
    engine::Canvas* _canvas = nullptr;
    HudAddon_Setup* _setup = nullptr;
    HudAddon_Fader* _fader = nullptr;
    HudAddon_Game* _game = nullptr;
    HudAddon_Leaderboard* _leaderboard = nullptr;
    PauseOverlay* _pause = nullptr;
    TitleScreen* _title = nullptr;
    CupCarousel* _cups = nullptr;
};

// Registers the interface components for templates and sets the shared font
// library (data "Fonts", then the system DejaVu fonts) and the fallback font,
// once per run; false with the reason when the default font is missing.
bool PrepareUiRuntime(const engine::DataFolder& data, std::string& error);

}  // namespace game
