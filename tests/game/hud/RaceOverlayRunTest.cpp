// The whole game, headless, with bots: what the race overlay puts on screen.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "controller/simulated/SimulatedService.h"
#include "engine/assets/DataFolder.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneFrame.h"
#include "engine/ui/UiOverlays.h"
#include "game/boot/BootGame.h"
#include "game/boot/GameSession.h"
#include "game/content/ColorsConfig.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/ModeCapabilities.h"
#include "game/ghosts/GhostController.h"
#include "game/ghosts/GhostData.h"
#include "game/race/FinishLine.h"
#include "game/rider/props/SkiLift.h"  // the line keeps references to its lifts
#include "game/services/WorldLayers.h"
#include "game/ui/hud/HudAddon_Game.h"
#include "game/ui/hud/MapTracker.h"
#include "game/ui/plates/FinishBannerSigns.h"
#include "game/ui/plates/MultiworldNameplatePanel.h"
#include "game/ui/plates/Nameplate.h"
#include "game/ui/screens/MainHud.h"

namespace game {
namespace {

// Every drawn text of a name, with the rectangle its list was drawn into.
std::multimap<std::string, engine::ViewportRect> Texts(const engine::NullRenderDevice& device,
                                                       const std::string& name) {
    // Keyed by the drawn text, so a caller can count copies: a name drawn twice leaves two
    // entries, and a name not drawn this frame leaves none. The key keeps the words, the value
    // tells which view they were in.
    std::multimap<std::string, engine::ViewportRect> texts;
    for (const engine::UiDrawList& list : device.UiThisFrame()) {
        for (const engine::UiDrawnElement& element : list.elements) {
            if (element.kind == engine::UiDrawnElement::Kind::Text && element.name == name) {
                texts.emplace(element.text, list.viewport);
            }
        }
    }
    return texts;
}

// Bots with the shipped data and a memory store, their intro skipped; mode "" walks the menus.
GameBootSettings BotRun(const engine::DataFolder& data, int bots, int seed, const char* mode) {
    // The settings hold only the address of the data folder, so the folder has to outlive them.
    // Each test keeps it in a local declared before the runtime and the session.
    GameBootSettings settings;
    settings.data = &data;
    settings.memoryStorage = true;
    settings.bots = bots;
    settings.seed = seed;
    settings.botsSkipIntro = true;
    settings.botMode = mode;
    return settings;
}

// Compares position and size one by one with a small tolerance, since the rectangles come out of
// float arithmetic and need not match bit for bit.
bool SameRect(const engine::ViewportRect& a, const engine::ViewportRect& b) {
    return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f &&
           std::abs(a.width - b.width) < 1e-4f && std::abs(a.height - b.height) < 1e-4f;
}

// Plays one race from the menus to the boards and looks at the screen at two moments, one during
// the race and one after it. What was drawn is read back from the device, so a HUD that exists but
// is not rendered fails.
TEST(RaceOverlayRun, EveryRiderHasItsHudInItsOwnRectDuringTheRaceAndTheBoardsListThemAtTheEnd) {
    auto data = engine::DataFolder::Open(SPLITSLOPE_SOURCE_DIR "/data");
    ASSERT_TRUE(data.Ok()) << data.Error();
    engine::Runtime runtime;
    const GameBootSettings settings = BotRun(*data, 2, 7, "");
    std::string error;
    std::unique_ptr<GameSession> session = BootGame(runtime, settings, error);
    ASSERT_NE(session, nullptr) << error;

    auto owned = std::make_unique<engine::NullRenderDevice>();
    // The renderer takes ownership of the device in the next line, so this reference is taken
    // first. It stays valid as long as the renderer lives, and through it the test reads what was
    // drawn.
    engine::NullRenderDevice& device = *owned;
    engine::Renderer renderer(std::move(owned));
    // Runs on each render event. The overlays have to be added to the frame before it is rendered,
    // or the device would record no interface. The lambda captures the runtime and the renderer by
    // reference, so both are declared ahead of it.
    auto render = runtime.OnRender.Subscribe([&] {
        engine::RenderFrame frame = engine::SceneFrame::Build(runtime.Scenes());
        engine::UiOverlays::AddScenes(runtime.Scenes(), frame, renderer.Size());
        renderer.Render(frame);
    });

    GameManager& game = *GameManager::Game();
    std::map<GameStates, int> framesIn;
    bool sawHuds = false, sawBoards = false;
    // At most 20000 ticks of 1/60 s, about 333 s of game time. A race that hangs ends the loop and
    // is reported by the two flags after it.
    for (int i = 0; i < 20000 && !(sawHuds && sawBoards); ++i) {
        runtime.Tick(1.0f / 60.0f);
        const GameStates state = game.GameState();
        // Counts ticks separately for each state. A count grows by one at a time, so it passes a
        // given number exactly once even if the state is entered again.
        const int frames = ++framesIn[state];
        const std::vector<AirPlayer*> riders =
            game.FindAirPlayers([](const AirPlayer& p) { return p.IsReady() && p.PlayerController(); });
        // Sixty ticks into GAME is one second of racing, which gives the views and plates time to
        // be set up before they are inspected.
        if (state == GameStates::GAME && frames == 60 && !sawHuds) {
            sawHuds = true;
            ASSERT_EQ(riders.size(), 2u);
            const auto names = Texts(device, "NickName");
            EXPECT_EQ(names.size(), riders.size());
            std::set<std::pair<float, float>> corners;
            for (size_t r = 0; r < riders.size(); ++r) {
                const auto found = names.equal_range(riders[r]->Nickname());
                // Exactly one match is required: zero means the rider's HUD was not drawn, two
                // means it was drawn twice or both riders share a nickname.
                ASSERT_EQ(std::distance(found.first, found.second), 1) << riders[r]->Nickname();
                // The rectangle is asked for by the rider's index in the list and for two views,
                // so this relies on the list being in the same order as the views.
                const engine::ViewportRect expected =
                    game.AdjustForOverlay(game.GetCurrentRectConfig(static_cast<int>(r), 2));
                const engine::ViewportRect& drawn = found.first->second;
                EXPECT_TRUE(SameRect(drawn, expected))
                    << riders[r]->Nickname() << " at " << drawn.x << "," << drawn.y << " " << drawn.width
                    << "x" << drawn.height;
                // Equal corners collapse in the set, so a size of two proves that the HUDs do not
                // start at the same point.
                corners.insert({drawn.x, drawn.y});
            }
            EXPECT_EQ(corners.size(), 2u) << "each HUD in a rectangle of its own";
            // Each rider's plate for the other player is on that player's private interface layer.
            for (size_t r = 0; r < riders.size(); ++r) {
                // The panel hangs under the rider it names, while its plate is meant for the
                // opponent's view.
                const auto* panel = riders[r]
                                        ->PlayerController()
                                        ->GetGameObject()
                                        .GetComponentInChildren<MultiworldNameplatePanel>();
                ASSERT_NE(panel, nullptr);
                const std::vector<Nameplate*> plates = panel->OtherNameplates();
                ASSERT_EQ(plates.size(), 1u);
                // With two riders, 1 - r is the other one: 0 gives 1 and 1 gives 0. The size check
                // at the top of this block is what makes this index valid.
                const int viewer = riders[1 - r]->PlayerId();
                EXPECT_EQ(plates[0]->GetGameObject().Layer(), WorldLayers::GetWorldUILayer(viewer));
                // Without this, a negative layer on both sides of the comparison above would pass
                // as a match.
                EXPECT_GE(plates[0]->GetGameObject().Layer(), 0);
            }
            // The finish line's banner, one sign a rider, as that rider's banner reads.
            const auto lines = riders[0]->PlayerController()->GetScene().FindComponents<FinishLine>();
            ASSERT_EQ(lines.size(), 1u);
            const auto* signs = lines[0]->GetGameObject().GetComponentInChildren<FinishBannerSigns>();
            ASSERT_NE(signs, nullptr);
            for (const AirPlayer* rider : riders) {
                const Nameplate* sign = signs->SignFor(rider->PlayerId());
                ASSERT_NE(sign, nullptr);
                // The sign on the banner is a separate object from the banner state in the finish
                // line, so both the text and the visibility are compared to show that the two stay
                // in step.
                const FinishLine::Banner& banner = lines[0]->BannerFor(rider->PlayerId());
                EXPECT_FALSE(banner.text.empty());
                EXPECT_EQ(sign->text->Text(), banner.text);
                EXPECT_EQ(sign->Shown(), banner.visible);
            }
        }
        // The mode shows its boards endWaitForLeaderboards (3 s) into END; they fade in for 1.4 s.
        if (state == GameStates::END && frames == 300) {
            // Tick 300 is 5 s into END. The boards start at 3 s and are fully faded in at 4.4 s,
            // so by now their rows are drawn.
            sawBoards = true;
            EXPECT_TRUE(Texts(device, "NickName").empty()) << "the HUDs go at the end";
            int dressed = 0;
            for (const AirPlayer* rider :
                 game.FindAirPlayers([](const AirPlayer& p) { return p.PlayerController() != nullptr; })) {
                // Counted so that the loop cannot pass merely because no player has a controller
                // left.
                ++dressed;
                // The lookup passes true here, unlike during the race, because the panel is
                // expected to be inactive and must still be found to be checked.
                const auto* panel = rider->PlayerController()
                                        ->GetGameObject()
                                        .GetComponentInChildren<MultiworldNameplatePanel>(true);
                ASSERT_NE(panel, nullptr);
                EXPECT_FALSE(panel->GetGameObject().ActiveInHierarchy())
                    << "plates with placements from before the finish stay up";
            }
            EXPECT_GT(dressed, 0);
            const auto rows = Texts(device, "Name");
            for (const AirPlayer* player :
                 game.FindAirPlayers([](const AirPlayer& p) { return p.IsPlaying(); })) {
                // One row for each playing player, no more and no less. Other names may be listed
                // too, since only the players' own names are looked up.
                EXPECT_EQ(rows.count(player->Nickname()), 1u) << player->Nickname();
            }
        }
    }
    EXPECT_TRUE(sawHuds) << "the race never ran";
    EXPECT_TRUE(sawBoards) << "the race never ended";
}

// Checks the overlay on every racing tick for 30 s. No renderer is attached: the HUD components
// are read directly, which makes a check per tick possible.
TEST(RaceOverlayRun, EveryViewShowsOneClockTheCheckpointsObjectiveAndTheStripFollowsTheRiders) {
    auto data = engine::DataFolder::Open(SPLITSLOPE_SOURCE_DIR "/data");
    ASSERT_TRUE(data.Ok()) << data.Error();
    // The riders dressed, with their cameras, as in the game.
    struct MainData {
        // Sets the process-wide main data folder and clears it again on every way out, including a
        // failed ASSERT, so that later tests are not left with a pointer to a destroyed folder.
        // Being declared after the data and before the runtime, it is destroyed after the runtime
        // and before the folder.
        explicit MainData(const engine::DataFolder& folder) { engine::DataFolder::SetMain(&folder); }
        ~MainData() { engine::DataFolder::SetMain(nullptr); }
    } mainData(*data);
    engine::Runtime runtime;
    // Players who have done the tutorial, racing ghosts.
    const GameBootSettings settings = BotRun(*data, 2, 7, "single_race_mode");
    std::string error;
    std::unique_ptr<GameSession> session = BootGame(runtime, settings, error);
    ASSERT_NE(session, nullptr) << error;
    GameManager& game = *GameManager::Game();
    const MainHud* hud = nullptr;
    for (const MainHud* found : runtime.Scenes().PersistentScene().FindComponents<MainHud>()) {
        hud = found;
    }
    ASSERT_NE(hud, nullptr);
    const HudAddon_Game& overlay = hud->Game();

    int racing = 0;
    bool sawObjective = false, sawStripHidden = false;
    int readablePlates = 0;
    // Ends after 1800 ticks in GAME, or after 7200 ticks in all, which is 120 s for the intro and
    // the race together.
    for (int i = 0; i < 60 * 120 && racing < 60 * 30; ++i) {
        runtime.Tick(1.0f / 60.0f);
        if (game.GameState() == GameStates::INIT && overlay.Tracker() != nullptr) {
            // Latched, because the strip needs to be hidden only at some point during INIT. It has
            // to stand ahead of the GAME filter below, which skips the rest of the loop body.
            sawStripHidden = sawStripHidden || !overlay.Tracker()->StripShown();
        }
        if (game.GameState() != GameStates::GAME) {
            continue;
        }
        ++racing;
        const std::vector<PlayerHud*> huds = overlay.Huds();
        ASSERT_EQ(huds.size(), 2u);
        // The same clock in both views, every frame, while both are on their first lap.
        if (huds[0]->LapTexts().size() == 1 && huds[1]->LapTexts().size() == 1) {
            ASSERT_EQ(huds[0]->LapTexts()[0]->Text(), huds[1]->LapTexts()[0]->Text()) << "frame " << racing;
        }
        for (const PlayerHud* view : huds) {
            if (const TextFeedEntry* objective = view->RootObjectiveEntry()) {
                // Searching backwards from position 0 can match only at the very start, so this is
                // a prefix test: the number after the word is free to change.
                EXPECT_EQ(objective->text->Text().rfind("Checkpoint ", 0), 0u) << objective->text->Text();
                sawObjective = true;
            }
        }
        const MapTracker* strip = overlay.Tracker();
        ASSERT_NE(strip, nullptr);
        EXPECT_TRUE(strip->StripShown());
        const auto* ranking = dynamic_cast<const IModeWithRanking*>(game.RunningMode());
        ASSERT_NE(ranking, nullptr);
        int riders = 0, ghosts = 0;
        for (const MapTracker::Marker& marker : strip->Markers()) {
            (marker.ghost ? ghosts : riders) += 1;
            // A rider whose movement is disabled is left out, as its marker is not held to the
            // standings here.
            if (!marker.ghost && marker.rider && !marker.rider->MovementDisabed()) {
                // Where the standings put the rider (they may be a frame ahead of the strip).
                EXPECT_NEAR(marker.along,
                            std::clamp(1.0f - ranking->GetPlayerProgress(marker.rider.Get()), 0.0f, 1.0f),
                            0.005f);
            }
        }
        EXPECT_EQ(riders, 2);
        EXPECT_GE(ghosts, 1) << "the backup ghosts race along";
        // The other rider's name, seen from the sofa: capitals at least 28 of 720 lines.
        for (const AirPlayer* player : game.FindAirPlayers([](const AirPlayer& p) { return p.IsReady(); })) {
            const auto* panel = player->PlayerController()
                                    ->GetGameObject()
                                    .GetComponentInChildren<MultiworldNameplatePanel>();
            // A player without a panel gives an empty list, so the loop simply does not run. The
            // total at the end makes sure that plates were measured at all.
            for (const Nameplate* plate :
                 panel != nullptr ? panel->OtherNameplates() : std::vector<Nameplate*>{}) {
                // Only plates that are shown, not faded by nearness and of a measurable size have
                // to be readable; the rest would fail for reasons unrelated to their text size.
                if (plate->Shown() && plate->NearFade() >= 1.0f && plate->ShownCapHeight() > 0.0f) {
                    // The cap height is a fraction of the view, scaled here to 720 lines: 0.04
                    // gives 28.8 and passes, 0.038 gives about 27.4 and fails. The limit sits just
                    // under 28 to absorb rounding.
                    EXPECT_GE(plate->ShownCapHeight() * 720.0f, 27.9f) << "frame " << racing;
                    ++readablePlates;
                }
            }
        }
    }
    EXPECT_GE(racing, 60 * 30) << "the race never ran long enough";
    EXPECT_TRUE(sawStripHidden) << "the strip waits for the start";
    EXPECT_TRUE(sawObjective) << "a checkpoint's message reached the objective line";
    // Counts one per plate and tick, so more than 60 means that plates were readable for a fair
    // part of the race and not just in a passing frame.
    EXPECT_GT(readablePlates, 60) << "plates were in view";
    const MapTracker* strip = overlay.Tracker();
    ASSERT_NE(strip, nullptr);
    for (const MapTracker::Marker& marker : strip->Markers()) {
        if (!marker.ghost) {
            EXPECT_GT(marker.along, 0.2f) << "30 s down the course";
        }
    }
}

// Runs into the race for one second, then compares each ghost's plates with the metadata of its
// recording and with its current visibility.
TEST(RaceOverlayRun, EveryGhostCarriesItsRecordedNameInItsSeatColourForEveryViewAndFadesWithIt) {
    auto data = engine::DataFolder::Open(SPLITSLOPE_SOURCE_DIR "/data");
    ASSERT_TRUE(data.Ok()) << data.Error();
    engine::Runtime runtime;
    // Players who have done the tutorial, racing ghosts: the backup ghosts fill the two free places.
    const GameBootSettings settings = BotRun(*data, 2, 11, "single_race_mode");
    std::string error;
    std::unique_ptr<GameSession> session = BootGame(runtime, settings, error);
    ASSERT_NE(session, nullptr) << error;
    GameManager& game = *GameManager::Game();
    int racing = 0;
    for (int i = 0; i < 20000 && racing < 60; ++i) {
        runtime.Tick(1.0f / 60.0f);
        racing += game.GameState() == GameStates::GAME ? 1 : 0;
    }
    // Fails both when the race never started within the tick limit and when it has already left
    // GAME, since the checks below need running ghosts.
    ASSERT_EQ(game.GameState(), GameStates::GAME);
    const auto* mode = dynamic_cast<const IModeWithGhosts*>(game.RunningMode());
    ASSERT_NE(mode, nullptr);
    const std::vector<GhostController*> ghosts = mode->Ghosts();
    ASSERT_FALSE(ghosts.empty()) << "the race has ghosts";
    for (GhostController* ghost : ghosts) {
        const std::string name = ghost->Recording()->RecordingMetadata().playerName;
        // Adds the ghost's name to every failure in this pass of the loop, as the assertions below
        // do not print it themselves.
        SCOPED_TRACE(name);
        const auto* panel = ghost->GetGameObject().GetComponentInChildren<MultiworldNameplatePanel>();
        ASSERT_NE(panel, nullptr);
        const std::vector<Nameplate*> plates = panel->OtherNameplates();
        EXPECT_EQ(plates.size(), 2u) << "one for each riding player's view";
        engine::Color seat = engine::Color::White();
        // The seat is the spawn point stored in the recording, not the ghost's position in the
        // list.
        game.Services().colors->TryGetColor(ghost->Recording()->RecordingMetadata().spawnPointIdx, seat);
        for (const Nameplate* plate : plates) {
            ASSERT_NE(plate->text.Get(), nullptr);
            // Ghost names carry an opening italics tag, which sets them apart from riders.
            EXPECT_EQ(plate->text->Text(), "<i>" + name);
            EXPECT_EQ(plate->text->GetColor().r, seat.r);
            // The plate's opacity is the panel's multiplier times the ghost's visibility: 0.8 and
            // 0.5 would give 0.4. A fully visible ghost therefore reaches the multiplier and does
            // not go beyond it.
            EXPECT_NEAR(plate->RootAlpha(), panel->alphaMultiplier * ghost->VisibilityValue(), 1e-4f);
            EXPECT_LE(plate->RootAlpha(), panel->alphaMultiplier);
        }
        // The plates follow the ghost's fade.
        ghost->OnFadeValueChange.Raise(0.25f);
        for (const Nameplate* plate : panel->OtherNameplates()) {
            EXPECT_NEAR(plate->RootAlpha(), panel->alphaMultiplier * 0.25f, 1e-4f);
        }
    }
}

// The tutorial with the shipped data: as a bot rides through the lessons, its HUD's objective
// line and its phone name each lesson in turn, in the fallback translations' words.
TEST(RaceOverlayRun, TheTutorialsLessonsShowOnTheObjectiveLineAndThePhone) {
    auto data = engine::DataFolder::Open(SPLITSLOPE_SOURCE_DIR "/data");
    ASSERT_TRUE(data.Ok()) << data.Error();
    engine::Runtime runtime;
    const GameBootSettings settings = BotRun(*data, 1, 3, "tutorial_mode");
    std::string error;
    std::unique_ptr<GameSession> session = BootGame(runtime, settings, error);
    ASSERT_NE(session, nullptr) << error;
    const MainHud* hud = nullptr;
    for (const MainHud* found : runtime.Scenes().PersistentScene().FindComponents<MainHud>()) {
        hud = found;
    }
    ASSERT_NE(hud, nullptr);
    const std::vector<std::string> lessons = {"Steer round the flags: left and right",
                                              "Hold JUMP, let go to jump the gap"};
    GameManager& game = *GameManager::Game();
    // Index of the lesson being waited for. It moves on only after a match, so the lessons must
    // appear in this order, and a later one shown early does not count.
    std::size_t next = 0;
    for (int i = 0; i < 60 * 120 && next < lessons.size(); ++i) {
        runtime.Tick(1.0f / 60.0f);
        if (game.GameState() != GameStates::GAME) {
            continue;
        }
        const std::vector<PlayerHud*> huds = hud->Game().Huds();
        // Stays null until there is exactly one HUD, so the start of the run, before the view
        // exists, is skipped and not treated as a failure.
        const TextFeedEntry* objective = huds.size() == 1 ? huds[0]->RootObjectiveEntry() : nullptr;
        if (objective == nullptr || objective->text->Text() != lessons[next]) {
            continue;
        }
        // The phone hears it within a message interval.
        runtime.Tick(0.1f);
        // Looked up again after the tick, as the player's device id is what links the HUD to its
        // phone.
        const AirPlayer* player = game.FindAirPlayer([](const AirPlayer& p) { return p.IsPlaying(); });
        ASSERT_NE(player, nullptr);
        const controller::SimulatedDevice* phone = session->Simulated()->Device(player->DeviceId());
        ASSERT_NE(phone, nullptr);
        // An answer without an objective reads as an empty string and fails the comparison with
        // the lesson's text.
        EXPECT_EQ(phone->LastData().value("objective", ""), lessons[next]);
        ++next;
    }
    // The lesson named in the message is the one that was being waited for. The min keeps the
    // index in range even when all the lessons were seen.
    EXPECT_EQ(next, lessons.size()) << "the objective line never read \""
                                    << lessons[std::min(next, lessons.size() - 1)] << "\"";
}

}  // namespace
}  // namespace game
