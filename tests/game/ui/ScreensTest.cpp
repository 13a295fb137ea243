/*
 * Checks the shared screens by playing through them: the setup pages, the lobby plates, the
 * loading screen, the pause and skip rings, the intro band and the fader. Most tests drive a
 * headless game through its manager's states and then read what a frame draws, by object name,
 * from the null renderer. Reading a frame does not advance the game, so time passes only where a
 * test runs frames or seconds. The fader test uses a bare runtime, and the waiting text and
 * nickname functions are called directly.
 */
#include <gtest/gtest.h>

#include "ScreensRig.h"
#include "controller/network/JoinCode.h"
#include "engine/core/Transform.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiImage.h"
#include "game/ui/hud/UiFileReader.h"
#include "game/ui/screens/HoldIcon.h"
#include "game/ui/screens/HudAddon_Fader.h"
#include "game/ui/screens/HudAddon_Setup.h"
#include "game/ui/screens/LoadingScreen.h"
#include "game/ui/screens/LobbyEntry.h"
#include "game/ui/screens/LobbyScreen.h"
#include "game/ui/screens/ScreenParts.h"
#include "game/ui/screens/TitleScreen.h"
#include "game/ui/screens/WaitingText.h"

namespace game {
namespace {

using S = GameStates;
using testing::ScreensRig;

// An object that only one page draws, per page.
struct PageMark {
    // The name used in the checks and in failure messages, not the name of an object.
    const char* page;
    // Must be drawn on its page and on none of the other three, since the check works in both
    // directions.
    const char* element;
};
constexpr PageMark kPages[] = {{"title", "Press"}, {"modes", "List"}, {"maps", "Hint"}, {"lobby", "Waiting"}};

// Wants the mark of the given page drawn and the others absent. A name that stands for no page,
// such as "none", therefore demands that all four are gone.
void ExpectOnlyPage(ScreensRig& rig, const char* page, S state) {
    for (const PageMark& mark : kPages) {
        EXPECT_EQ(rig.Shown(mark.element).has_value(), std::string(mark.page) == page)
            << mark.page << " in state " << ToString(state);
    }
}

TEST(SetupScreens, EachPageShowsInItsOwnStateOnly) {
    ScreensRig rig;
    rig.game.BootToTitle();
    ASSERT_EQ(rig.game.manager->GameState(), S::START);
    rig.hud->Fader().Hide();
    ExpectOnlyPage(rig, "title", S::START);

    rig.game.manager->SetGameState(S::SETUP_MODE);
    // No frame runs between the change of state and this check, so the pages have to switch
    // without waiting for a tick.
    ExpectOnlyPage(rig, "modes", S::SETUP_MODE);

    rig.game.manager->SelectMode(nullptr, "map_mode");  // a mode with a track choice
    ASSERT_EQ(rig.game.manager->GameState(), S::SETUP_MAP);
    ExpectOnlyPage(rig, "maps", S::SETUP_MAP);

    rig.game.manager->SetGameState(S::SETUP_CHARACTERS);
    ExpectOnlyPage(rig, "lobby", S::SETUP_CHARACTERS);

    rig.game.manager->SetGameState(S::GAME);
    ExpectOnlyPage(rig, "none", S::GAME);
}

TEST(SetupScreens, TheTitleShowsThePhoneAddressAndItsQrCode) {
    ScreensRig rig;
    rig.game.BootToTitle();
    rig.hud->Fader().Hide();
    EXPECT_FALSE(rig.Shown("Qr").has_value());  // no phone server: keys and buttons only
    const auto keys = rig.TextsOf("Gamepad");
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_NE(keys[0].find("Gamepad"), std::string::npos);
    const auto centred = rig.Shown("JoinPanel");
    ASSERT_TRUE(centred.has_value());
    // The rectangle holds x, y, width and height; x plus half the width is the panel's middle, and
    // 640 is the middle of the 1280 wide frame.
    EXPECT_NEAR(centred->rect.x + centred->rect.z / 2.0f, 640.0f, 1.0f)
        << "the keys alone stand in the middle";

    rig.hud->SetJoinCode(controller::JoinCode::For("http://192.168.1.20:8080/"));
    ASSERT_TRUE(rig.Shown("Qr").has_value());
    const auto beside = rig.Shown("JoinPanel");
    ASSERT_TRUE(beside.has_value());
    // The panel's right edge has to lie left of the code's left edge, so the two do not overlap.
    EXPECT_LT(beside->rect.x + beside->rect.z, rig.Shown("Qr")->rect.x) << "the panel moves beside the code";
    // The drawn runs, read back cell by cell, are the code's dark modules (rows from the top).
    const controller::QrMatrix qr = *controller::JoinCode::For("http://192.168.1.20:8080/").qr;
    const glm::vec4 box = rig.Shown("Qr")->rect;
    // The box holds the code and a margin of two cells on each side, hence size + 4. A code of 25
    // modules is drawn in a box 29 cells wide.
    const float cell = box.z / static_cast<float>(qr.size + 4);
    // Starts out all light, one byte per module, row after row as in the code itself.
    std::vector<uint8_t> drawn(qr.modules.size(), 0);
    for (const engine::UiDrawnElement& run : rig.Drawn()) {
        if (run.name != "QrRun") {
            continue;
        }
        // Neighbouring dark modules of a row are drawn as one wide element, so a run has a first
        // column and a length. Taking off 2 removes the margin.
        const int x0 = static_cast<int>(std::lround((run.rect.x - box.x) / cell)) - 2;
        // The y axis points up while rows count from the top, so the row comes from the gap
        // between the upper edge of the box and that of the run. In the first row the gap is the
        // margin's 2 cells, giving 0.
        const int row = static_cast<int>(std::lround((box.y + box.w - run.rect.y - run.rect.w) / cell)) - 2;
        const int length = static_cast<int>(std::lround(run.rect.z / cell));
        for (int x = x0; x < x0 + length; ++x) {
            // Checked before the write, as a run outside the code would otherwise index past the
            // vector.
            ASSERT_TRUE(x >= 0 && x < qr.size && row >= 0 && row < qr.size) << x << "," << row;
            drawn[static_cast<size_t>(row * qr.size + x)] = 1;
        }
    }
    // Comparing the whole grid also proves that no light module was drawn dark.
    EXPECT_EQ(drawn, qr.modules);
    const auto phones = rig.TextsOf("Phones");
    ASSERT_EQ(phones.size(), 1u);
    EXPECT_NE(phones[0].find("http://192.168.1.20:8080/"), std::string::npos) << phones[0];
}

TEST(LobbyScreen, PlatesShowEscapedNicknamesReadyMarksAndWhoIsAwaited) {
    ScreensRig rig;
    rig.game.BootToTitle();
    rig.hud->Fader().Hide();
    const int markup = rig.game.Account("<i>Bob</i>", 0);
    rig.game.Account("Fifteen_Letters", 1);
    rig.game.Frames(2);
    rig.game.manager->SetGameState(S::SETUP_MODE);
    rig.game.manager->SelectMode(nullptr, "single_race_mode");
    rig.game.Seconds(2);  // both seated
    ASSERT_EQ(rig.game.manager->GameState(), S::SETUP_CHARACTERS);

    const auto names = rig.TextsOf("Nickname");
    ASSERT_EQ(names.size(), 2u);
    // The typed markup shows as text (joined by an invisible character) and colours nothing.
    std::string shown = names[0] + names[1];
    // The invisible joining character lies outside ASCII, so dropping the bytes from 0x80 up
    // leaves the text as it was typed.
    std::erase_if(shown, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    EXPECT_NE(shown.find("<i>Bob</i>"), std::string::npos) << shown;
    // 15 characters are cut to the first 12, with three dots added.
    EXPECT_NE(shown.find("Fifteen_Lett..."), std::string::npos) << shown;

    rig.game.manager->RequestReadyChange(rig.game.Player(markup), true);
    rig.game.Frames(1);
    // Two are seated and one is ready, so exactly one mark may be drawn.
    EXPECT_EQ(rig.TextsOf("Ready"), std::vector<std::string>{"Ready"});
    const auto waiting = rig.TextsOf("Waiting");
    ASSERT_EQ(waiting.size(), 1u);
    // The ready player is gone from the list. Each name is followed by a space, which also remains
    // after the last one.
    EXPECT_EQ(waiting[0], "Fifteen_Lett... ");
}

TEST(WaitingText, ListsSeatThreeFirstAndCutsLongNames) {
    // The two flags are whether the seat plays and whether it is ready. The watcher's -1 is no
    // seat at all.
    std::vector<WaitingSeat> seats = {
        {0, true, false, "<color=#FF2ED1>", "Anna"},
        {3, true, false, "<color=#FF8A1F>", "Dora"},
        {1, true, true, "<color=#3BE35A>", "Ben"},     // ready: not awaited
        {2, false, false, "<color=#2F8BFF>", "Cleo"},  // not playing
        {-1, false, false, "", "Watcher"},
    };
    std::string text;
    BuildWaitingText(seats, 12, text);
    // Of the five, seats 3 and 0 are awaited. They come out in that order although the input has
    // seat 0 first, each name wrapped in its seat's colour.
    EXPECT_EQ(text, "<color=#FF8A1F>Dora</color> <color=#FF2ED1>Anna</color> ");
    EXPECT_EQ(ScreenNickname("ABCDEFGHIJKLMNO", 12), "ABCDEFGHIJKL...");
    // 13 letters of two bytes each in UTF-8: cutting by bytes would leave just six of them.
    EXPECT_EQ(ScreenNickname("ÅÄÖåäöÅÄÖåäöÅ", 12), "ÅÄÖåäöÅÄÖåäö...");  // characters, not bytes
}

// One rider ready in the lobby: the mode moves on to LOAD and waits there.
void ToLoadingScreen(ScreensRig& rig) {
    const int device = rig.game.OpenLobby(1).front();
    rig.game.Seconds(1);
    rig.game.Mode()->SetCanUseCommands(false);
    // The request goes straight to the manager, so it works although the mode's commands have just
    // been switched off.
    rig.game.manager->RequestReadyChange(rig.game.Player(device), true);
    rig.game.Frames(1);
}

TEST(LoadingScreen, TheBarFillsOnlyWhenTheTrackHasLoaded) {
    ScreensRig rig;
    ToLoadingScreen(rig);
    ASSERT_EQ(rig.game.manager->GameState(), S::LOAD);
    rig.hud->Fader().Hide();
    ASSERT_TRUE(rig.Shown("Bar").has_value());

    bool loaded = false;
    // The callback sets the flag that ends the loop below; the frames run there are what carries
    // the load forward.
    rig.game.manager->LoadSceneAsset("Track", [&] { loaded = true; });
    LoadingScreen* loading = rig.hud->Setup().loading;
    float last = 0.0f;
    int frames = 0;
    int firstFull = -1;
    // The limit of 600 frames, ten seconds, turns a load that never ends into a failure instead of
    // a hang.
    while (!loaded && frames < 600) {
        rig.game.Frames(1);
        ++frames;
        // The bar may stand still but must not run backwards.
        EXPECT_GE(loading->LoadingFill(), last) << "frame " << frames;
        last = loading->LoadingFill();
        // Remembers the first full frame only. If the bar never fills, the value stays -1 and the
        // check for the minimum time fails.
        if (firstFull < 0 && last >= 1.0f) {
            firstFull = frames;
        }
    }
    ASSERT_TRUE(loaded);
    // Full only once the scene is in and the minimum load time has passed.
    EXPECT_GE(firstFull, 3 * 60);
    EXPECT_LE(firstFull, frames);
}

// The pictures come from the main data folder, as in the game.
struct MainDataFolder {
    // Read before the constructor body replaces the main folder, so the destructor can put the old
    // one back and later tests find it unchanged.
    const engine::DataFolder* previous = engine::DataFolder::Main();
    MainDataFolder() { engine::DataFolder::SetMain(&ScreensRig::Data()); }
    ~MainDataFolder() { engine::DataFolder::SetMain(previous); }
};

TEST(Pictures, ADrawnPictureReplacesThePlaceholderAndAMissingOneLeavesIt) {
    // Declared before the rig, so it is destroyed after it and the pictures' folder stays set for
    // the rig's whole life.
    MainDataFolder main;
    ScreensRig rig;
    engine::Scene& scene = rig.game.runtime.Scenes().ActiveScene();
    engine::GameObject& card =
        LoadUiTemplate(ScreensRig::Data(), "UI/MapCard.json").Value().Instantiate(scene);
    auto* image = FindPart<engine::UiImage>(card, "Scale/Image");
    ASSERT_NE(image, nullptr);
    // Taken before a picture is shown, because showing one turns the colour white and the
    // placeholder's tint has to be passed in again.
    const engine::Color placeholder = image->GetColor();
    // Part of the drawn placeholder; it has to give way to a picture and come back when there is
    // none.
    engine::GameObject* drawing = FindObject(card, "Scale/Image/Ridge");
    ASSERT_NE(drawing, nullptr);
    EXPECT_TRUE(ShowPictureOrPlaceholder(image, "Thumbnails/pinewood_run.png", placeholder));
    EXPECT_NE(image->GetTexture(), nullptr);
    EXPECT_EQ(image->GetColor(), engine::Color::White()) << "the picture stands untinted";
    EXPECT_FALSE(drawing->ActiveSelf());
    // Called on an image that already holds a picture: a missing file must clear it, or the
    // previous track's picture would stand for the wrong track.
    EXPECT_FALSE(ShowPictureOrPlaceholder(image, "Thumbnails/no_such_track.png", placeholder));
    EXPECT_EQ(image->GetTexture(), nullptr);
    EXPECT_EQ(image->GetColor(), placeholder);
    EXPECT_TRUE(drawing->ActiveSelf());

    engine::GameObject& plate =
        LoadUiTemplate(ScreensRig::Data(), "UI/LobbyEntry.json").Value().Instantiate(scene);
    LobbyEntry& entry = *plate.AddComponent<LobbyEntry>();
    engine::GameObject* portrait = FindObject(plate, "Portrait");
    ASSERT_NE(portrait, nullptr);
    // Read right after the component is added, before any portrait has been set.
    EXPECT_FALSE(portrait->ActiveSelf()) << "no picture until a character is shown";
    entry.SetPortrait("Icons/juno.png");
    EXPECT_TRUE(portrait->ActiveSelf());
    EXPECT_NE(portrait->GetComponent<engine::UiImage>()->GetTexture(), nullptr);
    // A plate has no placeholder for its portrait: with a missing picture the whole object is
    // hidden again.
    entry.SetPortrait("Icons/nobody.png");
    EXPECT_FALSE(portrait->ActiveSelf());
}

TEST(LoadingScreen, ShowsTheTrackFirstThenTheTipsInTurnAcrossLoadingScreens) {
    ScreensRig rig;
    ToLoadingScreen(rig);
    LoadingScreen* loading = rig.hud->Setup().loading;
    const float wait = rig.hud->Style().mapWaitTime;
    // The two checks stand half a second before and after the change from track to tips; -1 means
    // that the track is still shown.
    rig.game.Seconds(wait - 0.5);
    EXPECT_EQ(loading->TipIndex(), -1);
    rig.game.Seconds(1.0);
    EXPECT_EQ(loading->TipIndex(), 0);
    // Leaves the loading state and enters it again. The track is shown first once more, but the
    // count of tips carries on, so tip 1 follows tip 0.
    rig.game.manager->SetGameState(S::INTRO);
    rig.game.manager->SetGameState(S::LOAD);  // the next loading screen goes on with tip 1
    rig.game.Seconds(wait + 0.5);
    EXPECT_EQ(loading->TipIndex(), 1);
}

TEST(PauseScreen, NamesThePauserAndFillsTheExitRingWhileExitIsHeld) {
    ScreensRig rig;
    const int device = rig.game.OneRiderIn(S::GAME);
    rig.hud->Fader().Hide();
    EXPECT_FALSE(rig.Shown("Banner").has_value());
    rig.game.manager->PauseGame(&rig.game.Player(device), true);
    rig.game.Frames(1);
    ASSERT_TRUE(rig.Shown("Banner").has_value());

    engine::GameObject* exit = rig.hud->GetGameObject().Find("MainHudCanvas/Pause/Exit");
    ASSERT_NE(exit, nullptr);
    // The ring is read through its component, so its fill and opacity can be checked apart from
    // what is drawn.
    ExitIcon* icon = exit->GetComponent<ExitIcon>();
    EXPECT_FLOAT_EQ(icon->Opacity(), 0.0f);
    float last = 0.0f;
    // 90 frames are 1.5 seconds. They fill the ring to about one half, so the full hold takes
    // about three seconds.
    for (int i = 0; i < 90; ++i) {  // half of the hold
        rig.game.manager->SetPauseExitCommandActive(true);
        rig.game.Frames(1);
        EXPECT_GE(icon->Fill(), last);
        last = icon->Fill();
    }
    EXPECT_TRUE(icon->Visible());
    EXPECT_FLOAT_EQ(icon->Opacity(), 1.0f);
    EXPECT_NEAR(icon->Fill(), 0.5f, 0.05f);
    // Letting go before the ring is full must not end the race, which the state check below
    // confirms.
    rig.game.manager->SetPauseExitCommandActive(false);
    rig.game.Seconds(1.0);  // let go: the ring fades
    EXPECT_FALSE(icon->Visible());
    EXPECT_LT(icon->Opacity(), 1.0f);
    EXPECT_EQ(rig.game.manager->GameState(), S::GAME);

    rig.game.manager->PauseGame(&rig.game.Player(device), false);
    rig.game.Frames(1);
    EXPECT_FALSE(rig.Shown("Banner").has_value());
}

TEST(SkipRing, ShowsWhileSomeoneHoldsSkipAndFadesAfterRelease) {
    ScreensRig rig;
    rig.game.BootToTitle();
    rig.game.manager->SetGameState(S::SETUP_MODE);
    rig.game.manager->SelectMode(nullptr, "map_mode");  // its cutscene always runs
    engine::GameObject* ring = rig.hud->GetGameObject().Find("MainHudCanvas/Skip");
    ASSERT_NE(ring, nullptr);
    SkipIcon* icon = ring->GetComponent<SkipIcon>();
    // Only modes with cutscenes have this interface. The pointer is used unchecked, so the mode
    // chosen above has to be one of them.
    auto* cutscenes = dynamic_cast<IModeWithCutscenes*>(rig.game.Mode());
    rig.game.Frames(2);
    EXPECT_FLOAT_EQ(icon->Opacity(), 0.0f);
    cutscenes->SetSkipCommandsActive(1);
    rig.game.Frames(2);
    EXPECT_TRUE(icon->Visible());
    EXPECT_FLOAT_EQ(icon->Opacity(), 1.0f);
    cutscenes->SetSkipCommandsActive(0);
    // Right after the release the ring no longer counts as visible but still has some opacity:
    // Visible follows the hold, Opacity the fade. Half of visibleTime catches it in between, and a
    // further whole one is enough to end it.
    rig.game.Seconds(icon->visibleTime / 2);
    EXPECT_FALSE(icon->Visible());
    EXPECT_GT(icon->Opacity(), 0.0f);
    EXPECT_LT(icon->Opacity(), 1.0f);
    rig.game.Seconds(icon->visibleTime);
    EXPECT_FLOAT_EQ(icon->Opacity(), 0.0f);
}

TEST(IntroTitle, ShowsWhenTheIntroBeginsAndFadesAwayAfterItsDuration) {
    ScreensRig rig;
    rig.game.OneRiderIn(S::LOAD);
    rig.hud->Fader().Hide();
    // The band must not be there during loading, so what is seen later comes from the change to
    // the intro.
    EXPECT_FALSE(rig.Shown("Band").has_value());
    rig.game.manager->SetGameState(S::INTRO);
    rig.game.Seconds(1.0);
    EXPECT_TRUE(rig.Shown("Band").has_value());
    // Counted on top of the second already spent, which leaves the band up to one second for
    // fading out.
    rig.game.Seconds(rig.hud->Style().introDuration);
    EXPECT_FALSE(rig.Shown("Band").has_value());
}

TEST(Fader, AFadeStartsFromTheCurrentOpacity) {
    engine::Runtime runtime;
    engine::GameObject& object = runtime.Scenes().ActiveScene().CreateObject("Fader");
    // The cover is a child, so switching it off when hidden leaves the fader's own object active
    // to run the next fade.
    engine::GameObject& cover = object.CreateChild("Cover");
    auto* fader = object.AddComponent<HudAddon_Fader>();
    fader->loadingScreenCvs = cover.AddComponent<engine::OpacityGroup>();
    fader->fadeTime = 1.0f;
    fader->Hide();
    EXPECT_FALSE(cover.ActiveSelf());
    // Puts the cover half way by hand, as if an earlier fade had been interrupted.
    fader->loadingScreenCvs->SetAlpha(0.5f);
    int done = 0;
    fader->FadeIn([&] { ++done; });
    int frames = 0;
    // Waits for the callback, with a limit of two seconds in case it never comes.
    while (done == 0 && frames < 120) {
        runtime.Tick(1.0f / 60.0f);
        ++frames;
    }
    // A full fade takes 60 frames, so starting at 0.5 leaves 30. A fade that began again from 0
    // would need about twice that.
    EXPECT_NEAR(frames, 30, 1);  // only the second half of the fade
    EXPECT_FLOAT_EQ(fader->Opacity(), 1.0f);

    fader->FadeOut(nullptr);
    for (int i = 0; i < 15; ++i) {
        runtime.Tick(1.0f / 60.0f);
    }
    // 15 frames are a quarter of the fade time, so the opacity has gone from 1 to 0.75.
    EXPECT_NEAR(fader->Opacity(), 0.75f, 0.02f);
    fader->FadeIn(nullptr);  // reverses without a jump
    runtime.Tick(1.0f / 60.0f);
    // One frame adds 1/60, giving about 0.767. Jumping to either end before reversing would fall
    // far outside the tolerance.
    EXPECT_NEAR(fader->Opacity(), 0.76f, 0.02f);
}

}  // namespace
}  // namespace game
