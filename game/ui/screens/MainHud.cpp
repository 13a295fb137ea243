/*
 * Builds the overlay in one pass and wires it together: fonts and component types come first, then
 * the style, the layout templates, the race parts and finally the setup pages. Create drives this
 * and returns either a finished hud or nothing, removing the half-built object when a step fails.
 * Build copies values from the loaded style into the components it adds and hands the page objects
 * to the setup addon. A page or optional part absent from the layout leaves its pointer null and
 * the build goes on, while a failed load ends it with the reason in error. SetJoinCode passes data
 * in afterwards.
 */
#include "game/ui/screens/MainHud.h"
#include "game/ui/hud/UiFileReader.h"

#include "controller/network/JoinCode.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataFolder.h"
#include "engine/assets/Template.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiText.h"
#include "game/ui/anim/ScaleCurveAnimation.h"
#include "game/ui/hud/HudAddon_Game.h"
#include "game/ui/screens/CupCarousel.h"
#include "game/ui/screens/HoldIcon.h"
#include "game/ui/screens/HudAddon_Fader.h"
#include "game/ui/screens/HudAddon_Setup.h"
#include "game/ui/screens/IntroText.h"
#include "game/ui/screens/LoadingScreen.h"
#include "game/ui/screens/LobbyEntry.h"
#include "game/ui/screens/LobbyScreen.h"
#include "game/ui/screens/MapArt.h"
#include "game/ui/screens/MapCarousel.h"
#include "game/ui/screens/ModeMenuScreen.h"
#include "game/ui/screens/PauseOverlay.h"
#include "game/ui/screens/ScreenParts.h"
#include "game/ui/screens/TitleScreen.h"

namespace game {

// Both font steps are guarded by a null check, so a library or fallback font that is already set
// is kept and calling this again is harmless. The library has to come before the fallback font,
// which is taken from it. When the default font cannot be had, the library stays shared and a
// later call tries only the font again.
bool PrepareUiRuntime(const engine::DataFolder& data, std::string& error) {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Global();
    EnsureUiComponents(registry);
    if (engine::FontLibrary::Shared() == nullptr) {
        // A function static, because SetShared receives a bare pointer: the library has to live
        // past this call and past scene changes. It is built with the data root of the first call
        // that gets here.
        static engine::FontLibrary library(engine::FontLibrary::DefaultFolders(data.Root()));
        engine::FontLibrary::SetShared(&library);
    }
    if (engine::UiText::FallbackFont() == nullptr) {
        engine::Font* font = engine::FontLibrary::Shared()->GetDefault(&error);
        if (font == nullptr) {
            return false;
        }
        engine::UiText::SetFallbackFont(font);
    }
    return true;
}

// The runtime is prepared before the object is made, so a font failure leaves nothing in the scene
// to remove. After that, the caller gets a hud only when Build has succeeded completely.
MainHud* MainHud::Create(engine::Scene& scene, const engine::DataFolder& data, std::string& error) {
    if (!PrepareUiRuntime(data, error)) {
        return nullptr;
    }
    engine::GameObject& object = scene.CreateObject("MainHud");
    object.DontDestroyOnLoad();
    MainHud* hud = object.AddComponent<MainHud>();
    // Build needs the component already attached, since it instantiates the layouts under this
    // object's transform. That also means destroying the object on failure takes the parts built
    // so far with it.
    if (!hud->Build(data, error)) {
        engine::Destroy(object);
        return nullptr;
    }
    return hud;
}

namespace {

// The cup page's carousel window and key line, put into the layout's "Setup/Cups".
constexpr const char* c_cupPageTemplate = "UI/CupPage.json";

engine::AssetResult<engine::Template> LoadTemplate(const engine::DataFolder& data, const std::string& path) {
    return LoadUiTemplate(data, path);
}

}  // namespace

// Gives one hold icon its pop animation and fade timings; a layout without the object simply goes
// without the icon. The exit and skip icons share the same style values, and the pop uses the same
// curve and time as the ready mark on the lobby plates.
template <class Icon>
void MainHud::AddHoldIcon(engine::GameObject* object) {
    if (object == nullptr) {
        return;
    }
    auto* pop = object->AddComponent<ScaleCurveAnimation>();
    // Keeps the pop from starting merely because the object is switched on.
    pop->playWhenEnabled = false;
    pop->scaleCurve = _style.readyPopCurve;
    pop->time = _style.readyPopTime;
    auto* icon = object->AddComponent<Icon>();
    icon->visibleTime = _style.exitVisibleTime;
    icon->fadeOutCurve = _style.exitFadeOutCurve;
}

// The order matters: the style names the three templates, the main layout has to exist before its
// parts can be looked up by path, and the pages have to be stored in the setup addon before their
// screens are added. The cup page is the last step that can fail.
bool MainHud::Build(const engine::DataFolder& data, std::string& error) {
    auto style = ScreensStyle::Load(data);
    if (!style) {
        error = style.Error();
        return false;
    }
    _style = *style;
    auto main = LoadTemplate(data, _style.mainHudTemplate);
    auto card = LoadTemplate(data, _style.mapCardTemplate);
    auto plate = LoadTemplate(data, _style.lobbyEntryTemplate);
    // All three templates are checked before any is instantiated. The first failure in the order
    // layout, card, plate supplies the error text.
    for (const auto* result : {&main, &card, &plate}) {
        if (!*result) {
            error = result->Error();
            return false;
        }
    }
    engine::GameObject& root = main->Instantiate(GetTransform());
    _canvas = root.GetComponent<engine::Canvas>();
    // Canvas() dereferences this pointer without a check, so a layout whose root has no Canvas is
    // refused here.
    if (_canvas == nullptr) {
        error = main->FileName() + ": the root needs a Canvas";
        return false;
    }
    engine::GameObject& self = GetGameObject();
    if (!BuildRaceParts(data, error)) {
        return false;
    }

    // The addons sit on the hud's own object rather than in the layout, and are pointed at layout
    // parts found by path.
    _fader = self.AddComponent<HudAddon_Fader>();
    _fader->fadeTime = _style.fadeTime;
    _fader->fadeCurve = _style.fadeCurve;
    _fader->loadingScreenCvs = FindPart<engine::OpacityGroup>(root, "Cover");

    _pause = self.AddComponent<PauseOverlay>();
    _pause->Bind(FindObject(root, "Pause"));
    AddHoldIcon<ExitIcon>(FindObject(root, "Pause/Exit"));
    AddHoldIcon<SkipIcon>(FindObject(root, "Skip"));

    if (engine::GameObject* intro = FindObject(root, "Intro")) {
        // Woken inactive: it follows the game state once shown, so it is set up first.
        intro->SetActive(false);
        auto* title = intro->AddComponent<IntroText>();
        title->duration = _style.introDuration;
        title->fadeCurve = _style.introFadeCurve;
        intro->SetActive(true);
    }

    // Each page pointer is null when the layout lacks that path. The blocks below test it and skip
    // the page's screen, so the matching setup field or Title() and Cups() stays unset.
    _setup = self.AddComponent<HudAddon_Setup>();
    HudAddon_Setup::Pages& pages = _setup->pages;
    pages.startTab = FindObject(root, "Setup/Title");
    pages.modesTab = FindObject(root, "Setup/Modes");
    pages.mapsTab = FindObject(root, "Setup/Maps");
    pages.charactersTab = FindObject(root, "Setup/Lobby");
    pages.mapLoadTab = FindObject(root, "Setup/Loading");
    pages.cupsTab = FindObject(root, "Setup/Cups");

    if (pages.startTab != nullptr) {
        _title = pages.startTab->AddComponent<TitleScreen>();
        _setup->title = _title;
    }
    if (pages.modesTab != nullptr) {
        _setup->modeMenu = pages.modesTab->AddComponent<ModeMenuScreen>();
    }
    if (pages.mapsTab != nullptr) {
        MapCarousel* carousel = pages.mapsTab->AddComponent<MapCarousel>();
        carousel->mapArtPrefab = *card;
        engine::GameObject* strip = FindObject(*pages.mapsTab, "Window/Strip");
        carousel->mapArtsParent = strip != nullptr ? &strip->GetTransform() : nullptr;
        carousel->mapScrollReachTime = _style.mapScrollReachTime;
        carousel->mapScrollCurve = _style.mapScrollCurve;
        carousel->cardSpacing = _style.cardSpacing;
        // The callback captures its own copy of the style, so it does not depend on this hud's
        // address or on later changes to _style.
        const ScreensStyle s = _style;
        carousel->cardStyle = [s](MapArt& art) {
            art.scalingCurve = s.cardScalingCurve;
            art.scalingDuration = s.cardScalingDuration;
            art.mapSelectDesaturatedShader = s.desaturatedTint;
        };
        _setup->carousel = carousel;
    }
    // The test order means the cup template is loaded only when the layout has a cup page. Once
    // the page exists, a bad template fails the whole build.
    if (pages.cupsTab != nullptr && !BuildCupCarousel(data, *pages.cupsTab, *card, error)) {
        return false;
    }
    if (pages.charactersTab != nullptr) {
        LobbyScreen* lobby = pages.charactersTab->AddComponent<LobbyScreen>();
        // The loaded template is a local of this method, so the lobby screen gets its own copy to
        // make plates from later.
        lobby->nameEntryPrefab = *plate;
        engine::GameObject* panel = FindObject(*pages.charactersTab, "Plates");
        lobby->nameEntryParentPanel = panel != nullptr ? &panel->GetTransform() : nullptr;
        lobby->waitingForText = FindPart<engine::UiText>(*pages.charactersTab, "Waiting");
        lobby->maxNameLenght = _style.maxNameLength;
        // Looks up "Slots/Slot0/Free" to "Slots/Slot3/Free" and adds only texts that were found,
        // so the list holds no null pointers.
        for (int seat = 0; seat < 4; ++seat) {
            if (auto* free = FindPart<engine::UiText>(*pages.charactersTab,
                                                      "Slots/Slot" + std::to_string(seat) + "/Free")) {
                lobby->freeSeatTexts.push_back(free);
            }
        }
        const ScreensStyle s = _style;
        lobby->plateStyle = [s](LobbyEntry& entry) {
            entry.alphaFadeTime = s.plateAlphaFadeTime;
            entry.fadeCurve = s.plateFadeCurve;
            // A plate may have no ready animation; its fade settings are applied either way.
            if (ScaleCurveAnimation* pop = entry.ReadyAnim()) {
                pop->scaleCurve = s.readyPopCurve;
                pop->time = s.readyPopTime;
            }
        };
        _setup->lobby = lobby;
    }
    if (pages.mapLoadTab != nullptr) {
        LoadingScreen* loading = pages.mapLoadTab->AddComponent<LoadingScreen>();
        loading->mapWaitTime = _style.mapWaitTime;
        loading->loadingScreenTips = _style.loadingScreenTips;
        _setup->loading = loading;
    }
    return true;
}

// Fills the cup page from a second template instead of the main layout, so the strip and the
// stages text are searched in the new parts, not in the tab. The carousel component itself goes on
// the tab and is reached through Cups(), not through the setup addon.
bool MainHud::BuildCupCarousel(const engine::DataFolder& data, engine::GameObject& cupsTab,
                               const engine::Template& card, std::string& error) {
    auto page = LoadTemplate(data, c_cupPageTemplate);
    if (!page) {
        error = page.Error();
        return false;
    }
    engine::GameObject& parts = page->Instantiate(cupsTab.GetTransform());
    CupCarousel* carousel = cupsTab.AddComponent<CupCarousel>();
    carousel->mapArtPrefab = card;
    engine::GameObject* strip = FindObject(parts, "Window/Strip");
    carousel->mapArtsParent = strip != nullptr ? &strip->GetTransform() : nullptr;
    carousel->stagesText = FindPart<engine::UiText>(parts, "Stages");
    carousel->mapScrollReachTime = _style.mapScrollReachTime;
    carousel->mapScrollCurve = _style.mapScrollCurve;
    carousel->cardSpacing = _style.cardSpacing;
    const ScreensStyle s = _style;
    // Sets only the scaling; the tint for locked cards is left as MapArt initialises it.
    carousel->cardStyle = [s](MapArt& art) {
        art.scalingCurve = s.cardScalingCurve;
        art.scalingDuration = s.cardScalingDuration;
    };
    _cups = carousel;
    return true;
}

// Both asset sets are loaded into locals first, so a failure in either one leaves the members and
// the scene untouched.
bool MainHud::BuildRaceParts(const engine::DataFolder& data, std::string& error) {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Global();
    auto hud = HudAssets::Load(data, registry);
    if (!hud) {
        error = hud.Error();
        return false;
    }
    auto boards = BoardAssets::Load(data, registry);
    if (!boards) {
        error = boards.Error();
        return false;
    }
    // The assets have to be in their members before the components are made: the leaderboard
    // receives the address of _boardAssets, which therefore has to stay in place while the
    // leaderboard uses it.
    _hudAssets = std::move(*hud);
    _boardAssets = std::move(*boards);
    // Drawn by their canvases' sort order: HUDs, then the boards, then the overlay with the cover.
    engine::GameObject& board = _boardAssets.layout.Instantiate(GetTransform());
    _leaderboard = board.AddComponent<HudAddon_Leaderboard>(&_boardAssets, 0);
    _game = GetGameObject().AddComponent<HudAddon_Game>(_hudAssets);
    return true;
}

// Can be called on any built hud: a layout without a title or lobby page skips that receiver. The
// title takes the whole code, the lobby only its url.
void MainHud::SetJoinCode(const controller::JoinCode& code) {
    if (_title != nullptr) {
        _title->SetJoinCode(code);
    }
    if (_setup != nullptr && _setup->lobby != nullptr) {
        _setup->lobby->SetPhoneAddress(code.url);
    }
}

}  // namespace game
