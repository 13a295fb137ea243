/*
 * Runs the game manager through whole sessions on a simulated service: boot, title, menu, modes,
 * pause, scene loading, reconnecting devices and the way back home. The tests change state through
 * the manager or through taps on a phone, advance time by frames, and then read the state, the
 * pages sent and the clock. State changes made directly on the manager can be checked at once,
 * while events from the service need frames before they arrive. The rig also records the state
 * events in order, which lets a test prove that a state was skipped. The pause tests share a
 * fixture that starts with a race under way.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/core/FakePlayerRider.h"
#include "tests/game/core/GameRig.h"

namespace game::testing {
namespace {

using S = GameStates;

// Boot waits on two conditions. They are met one after the other, so the test shows that neither
// is enough alone.
TEST(GameFlow, BootWaitsForTranslationsAndServiceThenReachesTitle) {
    GameRig rig(RigSettings(), /*translationsReady=*/false);
    rig.dispatch = false;  // the service's ready event is not delivered yet
    EXPECT_EQ(rig.manager->GameState(), S::BOOT);
    EXPECT_TRUE(rig.sound.silent);
    rig.Seconds(2);
    EXPECT_EQ(rig.manager->GameState(), S::BOOT);

    // Meets the first condition while the ready event is still held back.
    rig.SetTranslationsReady(true);
    rig.Seconds(1);
    EXPECT_EQ(rig.manager->GameState(), S::BOOT) << "the service is not ready yet";

    rig.dispatch = true;
    rig.Frames(10);
    EXPECT_EQ(rig.manager->GameState(), S::START);
    // The list holds state events, so BOOT, the state the manager starts in, is absent, while the
    // reset on the way to the title does appear.
    EXPECT_EQ(rig.states, (std::vector<S>{S::RESET, S::START}));
    EXPECT_FALSE(rig.sound.silent);
    EXPECT_EQ(rig.runtime.Scenes().ActiveSceneName(), "Home");
}

// Uses three rigs for the three outcomes of the same release on the title: no tutorial to start, a
// newcomer, and a player who has completed it.
TEST(GameFlow, FirstButtonGoesToTutorialOnlyWhenNobodyCompletedIt) {
    // No tutorial configuration: the tutorial cannot start, so the menu shows.
    GameRig rig;
    rig.BootToTitle();
    const int a = rig.Account("Ann", 0);
    rig.Frames(2);
    rig.Tap(a, "button_start_game");
    EXPECT_EQ(rig.manager->GameState(), S::SETUP_MODE);
    // A tutorial that cannot start must not stay pending either, or a later return to the menu
    // would try it again.
    EXPECT_EQ(rig.manager->PendingModeConfig(), nullptr);

    // With a tutorial configuration a newcomer is sent there.
    GameManagerSettings settings = RigSettings();
    // Added to a copy of the standard settings, which the next two rigs share, so they differ just
    // in the player's history.
    settings.gameModeConfigs.push_back(
        std::make_shared<TestModeConfig>("tutorial_mode", S::SETUP_CHARACTERS));
    GameRig tutorial(settings);
    tutorial.BootToTitle();
    const int b = tutorial.Account("Ben", 1);
    tutorial.Frames(2);
    tutorial.Tap(b, "button_left");  // any control, released
    ASSERT_NE(tutorial.Mode(), nullptr);
    EXPECT_EQ(tutorial.Mode()->ModeName(), "tutorial_mode");

    // Once a joined player completed it, the same button opens the mode menu.
    GameRig veteran(settings);
    veteran.BootToTitle();
    const int c = veteran.Account("Cid", 2);
    veteran.Frames(2);
    // Set on the joined player's record before the tap, because the choice between tutorial and
    // menu is made when the button is released.
    veteran.Player(c).PersistentStorage().SetCompletedTutorial(true);
    veteran.Tap(c, "button_jump");
    EXPECT_EQ(veteran.Mode(), nullptr);
    EXPECT_EQ(veteran.manager->GameState(), S::SETUP_MODE);
}

TEST(GameFlow, SettingTheSameStateDoesNothingButGameEndAlwaysResets) {
    GameRig rig;
    rig.BootToTitle();
    // Forgets the boot events so that an empty list below means that no new event was raised.
    rig.states.clear();
    rig.manager->SetGameState(S::START);
    EXPECT_TRUE(rig.states.empty());
    rig.manager->SetGameState(S::LOAD);  // a mode state without a mode: stored only
    EXPECT_TRUE(rig.states.empty());

    rig.manager->SetGameState(S::SETUP_MODE);
    rig.manager->SelectMode(nullptr, "single_race_mode");
    ASSERT_NE(rig.Mode(), nullptr);
    // The service ends the game while a mode is running. The frames after it deliver the event,
    // which drops the mode and resets to the title.
    rig.service.AnnounceGameEnd();
    rig.Frames(5);
    EXPECT_EQ(rig.Mode(), nullptr);
    EXPECT_EQ(rig.manager->GameState(), S::START);
    // A pending mode starts in place of the menu, so if it were kept the old mode would come back
    // after the title.
    EXPECT_EQ(rig.manager->PendingModeConfig(), nullptr);
}

TEST(GameFlow, PendingModeRestartsOnEveryReturnToTheMenuAndCountsRaces) {
    GameRig rig;
    rig.BootToTitle();
    rig.manager->SetGameState(S::SETUP_MODE);
    // Cleared after the menu has been shown once, because the test later expects no menu event at
    // all.
    rig.states.clear();
    rig.manager->SelectMode(nullptr, "single_race_mode");
    EXPECT_EQ(rig.manager->RaceCounter(), 0);
    // Entering the race state is what counts a race; choosing the mode left the counter at 0.
    rig.manager->SetGameState(S::GAME);
    EXPECT_EQ(rig.manager->RaceCounter(), 1);
    // Continue: the same mode again through the home scene, still counting.
    rig.manager->SetGameState(S::END);
    ASSERT_TRUE(rig.Mode()->ContinueCommand(nullptr));
    // The mode is fetched again rather than kept in a variable, since continuing starts the mode
    // anew.
    ASSERT_NE(rig.Mode(), nullptr);
    EXPECT_EQ(rig.Mode()->GameState(), S::SETUP_CHARACTERS);
    rig.manager->SetGameState(S::GAME);
    // The counter belongs to the manager and carries on across the restart: 1 for the first race,
    // 2 for this one.
    EXPECT_EQ(rig.manager->RaceCounter(), 2);
    // No SETUP_MODE event while a pending mode starts instead of the menu.
    EXPECT_EQ(std::count(rig.states.begin(), rig.states.end(), S::SETUP_MODE), 0);

    // A configuration that makes no mode is never started; the menu shows.
    engine::LogCapture log;
    // A mode is still running at this point. The failed choice replaces it with no mode instead of
    // leaving the old one in place.
    rig.manager->SelectMode(nullptr, "broken_mode");
    EXPECT_EQ(rig.Mode(), nullptr);
    EXPECT_EQ(rig.manager->GameState(), S::SETUP_MODE);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "broken_mode"));
}

TEST(GameFlow, AccountsReconnectToTheirRecordGuestsDoNot) {
    GameRig rig;
    rig.BootToTitle();
    const int ann = rig.Account("Ann", 0);
    const int guest = rig.service.ConnectGuest("Guest");
    rig.Frames(2);
    // Addresses are kept so that the test can tell the same record from a new one with equal
    // contents.
    AirPlayer* annRecord = &rig.Player(ann);
    AirPlayer* guestRecord = &rig.Player(guest);
    // A mark on the record, to show that the selection survives the change of device.
    annRecord->PersistentStorage().SetSelectedBoardIdx(3);

    // Reconnecting yields a new device id, so from here on the players are looked up by the new
    // ids.
    const int annAgain = *rig.service.Reconnect(ann);
    const int guestAgain = *rig.service.Reconnect(guest);
    rig.Frames(2);
    EXPECT_EQ(&rig.Player(annAgain), annRecord);
    EXPECT_EQ(annRecord->DeviceId(), annAgain);
    EXPECT_EQ(annRecord->PersistentStorage().SelectedBoardIdx(), 3);
    EXPECT_NE(&rig.Player(guestAgain), guestRecord);
    // Two and not three: the guest's former record no longer counts once the guest has come back
    // as someone new.
    EXPECT_EQ(rig.manager->GetPlayerCount(), 2);
    // The same account on a second phone takes the record over.
    const int second = *rig.service.ConnectAccount("Ann", controller::SimulatedService::BotToken(0));
    rig.Frames(5);
    EXPECT_EQ(&rig.Player(second), annRecord);
    // The record now answers to the second phone, so the earlier id leads nowhere.
    EXPECT_EQ(rig.manager->FindByDeviceId(annAgain), nullptr);
    EXPECT_FALSE(rig.service.LastView(second).empty());
}

// An unchanged page is normally not sent again. A returning phone is the exception, because it
// starts without a page and would otherwise stay blank.
TEST(GameFlow, AReturningPhoneIsToldItsPageAgain) {
    GameRig rig;
    rig.BootToTitle();
    const int first = rig.Account("Ann", 0);
    rig.Frames(5);
    ASSERT_EQ(rig.service.LastView(first), "view-14 master");
    const int again = *rig.service.Reconnect(first);
    rig.Frames(5);
    EXPECT_EQ(rig.service.LastView(again), "view-14 master");
}

TEST(GameFlow, MasterHandOverFollowsTheEarliestDeviceStillPresent) {
    GameRig rig;
    rig.BootToTitle();
    const int first = rig.Account("Ann", 0);
    const int second = rig.Account("Ben", 1);
    rig.Frames(10);
    EXPECT_EQ(rig.service.LastView(first), "view-14 master");
    EXPECT_EQ(rig.service.LastView(second), "view-1");

    rig.service.Disconnect(first);
    rig.Frames(10);
    // The role passes on as soon as the first device is gone, and the new master's page follows
    // from it without a change of state.
    EXPECT_TRUE(rig.Player(second).IsMaster());
    EXPECT_EQ(rig.service.LastView(second), "view-14 master");
}

// Starts each test in a running race with two seated players, so that a pause has a mode to act
// on.
class PausedRace : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::vector<int> ids = rig.OpenLobby(2);
        // The first device is the master and sits on magenta, the second sits on green, as the
        // pages in the pause test show.
        a = ids[0];
        b = ids[1];
        rig.Seconds(1.5);  // both seated
        rig.manager->SetGameState(S::GAME);
        rig.Frames(1);
    }
    GameRig rig;
    int a = 0;
    int b = 0;
};

TEST_F(PausedRace, PauseStopsTheGameClockAndOnlyTheRightPlayersMayPause) {
    // The second player is not the master, so this shows that a player in the race may pause too.
    rig.Tap(b, "button_pause");
    EXPECT_TRUE(rig.manager->GameIsPaused());
    EXPECT_EQ(rig.runtime.GetClock().TimeScale(), 0.0f);
    EXPECT_EQ(rig.manager->Pauser(), &rig.Player(b));
    const double gameTime = rig.runtime.GetClock().Time();
    rig.Seconds(1);
    // A second of frames passes, yet the game clock stands still because its time scale is 0.
    EXPECT_EQ(rig.runtime.GetClock().Time(), gameTime);
    rig.Frames(5);
    // The pauser gets view-22, the page for when a master is available, while the other player
    // gets view-20.
    EXPECT_EQ(rig.service.LastView(b), "view-22 green");
    EXPECT_EQ(rig.service.LastView(a), "view-20 magenta master");

    // The master did not start this pause but may end it.
    rig.Tap(a, "button_unpause");
    EXPECT_FALSE(rig.manager->GameIsPaused());
    EXPECT_EQ(rig.runtime.GetClock().TimeScale(), 1.0f);
    EXPECT_EQ(rig.manager->Pauser(), nullptr);

    // A finished player cannot pause; the pauser leaving unpauses.
    rig.Player(a).SetRaceCompleted(true);
    // The first player is still master, but having finished the race rules out pausing. The second
    // player, still racing, can do so right after.
    rig.Tap(a, "button_pause");
    EXPECT_FALSE(rig.manager->GameIsPaused());
    rig.Tap(b, "button_pause");
    ASSERT_TRUE(rig.manager->GameIsPaused());
    // Without this rule the race would stay stopped with its pauser gone.
    rig.service.Disconnect(b);
    rig.Frames(2);
    EXPECT_FALSE(rig.manager->GameIsPaused());
}

// The game clock is stopped during a pause, so the hold has to be timed in real seconds or it
// would never complete.
TEST_F(PausedRace, HoldingExitForThreeRealSecondsAbandonsOnce) {
    int abandoned = 0;
    // The counter is declared before the subscription and so outlives it, which matters because
    // the callback refers to it.
    engine::Subscription sub = rig.Mode()->onRaceAbandoned.Subscribe([&] { ++abandoned; });
    rig.Tap(a, "button_pause");
    rig.service.Press(a, "button_exitgame");
    rig.Seconds(1.5);
    // 1.5 s of the 3 s is half. The tolerance of 0.03 equals 0.09 s, a little over five frames.
    EXPECT_NEAR(rig.manager->PauseExitModeProgress(), 0.5f, 0.03f);
    rig.service.Release(a, "button_exitgame");
    rig.Frames(2);
    // With nobody holding the button the progress reads 1, not 0, so 1 alone does not mean that an
    // exit has just been completed.
    EXPECT_EQ(rig.manager->PauseExitModeProgress(), 1.0f);

    rig.service.Press(a, "button_exitgame");
    // The earlier 1.5 s must not count: added to these 2.9 s they would pass the limit, and the
    // mode would be gone already. Another 0.2 s makes 3.1 s and completes the hold.
    rig.Seconds(2.9);
    EXPECT_NE(rig.Mode(), nullptr);
    rig.Seconds(0.2);
    EXPECT_EQ(abandoned, 1);
    EXPECT_EQ(rig.Mode(), nullptr);
    EXPECT_EQ(rig.manager->GameState(), S::SETUP_MODE);
    EXPECT_FALSE(rig.manager->GameIsPaused());
    // The button was not released, so this is long enough for a second hold to complete if the
    // timer kept running.
    rig.Seconds(4);
    EXPECT_EQ(abandoned, 1);
}

// The clock is checked as well as the flag, since a stopped clock without a mode would have no
// race to resume.
TEST(GameFlow, PausingWithoutAModeIsRefused) {
    GameRig rig;
    rig.BootToTitle();
    rig.manager->SetGameIsPaused(true);
    EXPECT_FALSE(rig.manager->GameIsPaused());
    EXPECT_EQ(rig.runtime.GetClock().TimeScale(), 1.0f);
}

TEST(GameFlow, SceneLoadProgressNeverRunsAheadOfTheMinimumTime) {
    GameRig rig;
    rig.BootToTitle();
    bool done = false;
    rig.manager->LoadSceneAsset("Track", [&] { done = true; });
    double elapsed = 0.0;
    float last = 0.0f;
    // The limit of 10 s ends the loop if the load never finishes, and the test then fails on done
    // instead of hanging.
    while (!done && elapsed < 10.0) {
        rig.Frames(1);
        elapsed += 1.0 / 60.0;
        const float progress = rig.manager->LoadingTrackProgress();
        // A reading of 1 is also what remains once loading is over, so the limits are checked just
        // on values below it.
        if (progress < 1.0f) {
            // Progress may be at most the share of the 3 s that has passed: after 90 frames, 1.5
            // s, that is 0.5. The small extra absorbs rounding.
            EXPECT_LE(progress, static_cast<float>(elapsed / 3.0) + 1e-3f) << elapsed;
            EXPECT_GE(progress, last);
            last = progress;
        }
    }
    EXPECT_TRUE(done);
    EXPECT_GE(elapsed, 3.0);
    // Allows 0.3 s, or 18 frames, beyond the minimum time.
    EXPECT_LT(elapsed, 3.3);
    EXPECT_EQ(rig.manager->LoadingTrackProgress(), 1.0f);
    EXPECT_EQ(rig.runtime.Scenes().ActiveSceneName(), "Track");

    // Silent: no minimum time.
    bool silent = false;
    rig.manager->LoadSceneAssetSilent("Home", [&] { silent = true; });
    // Three frames are 0.05 s, far below the 3 s a normal load takes.
    rig.Frames(3);
    EXPECT_TRUE(silent);
}

TEST(GameFlow, ReturningHomeAfterARacingModeShowsAnAdvertisementBreak) {
    GameRig rig;
    rig.BootToTitle();
    int breaks = 0;
    // The simulated service reports that nothing was shown, but the event still marks the end of a
    // break, so it is counted.
    engine::Subscription sub = rig.service.OnAdComplete.Subscribe([&](bool shown) {
        EXPECT_FALSE(shown);
        ++breaks;
    });
    const int a = rig.Account("Ann", 0);
    rig.Frames(2);
    rig.manager->SetGameState(S::SETUP_MODE);
    rig.manager->SelectMode(nullptr, "single_race_mode");
    // Only arms the break; it takes a reset to play it, as the two ways back to the menu below
    // show.
    rig.manager->PlayAdsOnNextReset(true);
    // Back to the menu from the home scene: no reset, no break.
    rig.manager->SelectMode(nullptr, {});
    rig.Frames(5);
    EXPECT_EQ(breaks, 0);
    // From another scene the way home is a reset, with a break.
    rig.manager->SelectMode(nullptr, "single_race_mode");
    // Loading the scene directly moves the game away from home while the mode stays selected,
    // which makes the next choice go through a reset.
    rig.runtime.Scenes().LoadScene("Track");
    rig.manager->SelectMode(nullptr, "single_race_mode");  // the same mode again
    rig.Frames(10);
    EXPECT_EQ(breaks, 1);
    // The chosen mode survives the reset and starts again once the break is over.
    ASSERT_NE(rig.Mode(), nullptr);
    EXPECT_EQ(rig.Mode()->GameState(), S::SETUP_CHARACTERS);
    EXPECT_FALSE(rig.sound.silent);
    EXPECT_EQ(rig.service.LastView(a), "view-0 master");
    // The service ending the game switches the breaks off and shows the title.
    rig.service.AnnounceGameEnd();
    rig.Frames(10);
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(rig.manager->GameState(), S::START);
}

TEST(GameFlow, AReconnectingAccountIsOfferedToTheRunningMode) {
    GameRig rig;
    const std::vector<int> ids = rig.OpenLobby(2);
    rig.Seconds(1.5);
    rig.manager->SetGameState(S::GAME);
    // The count of late joins exists on the test mode, not on the interface that Mode() returns.
    auto* mode = dynamic_cast<TestMode*>(rig.Mode());
    ASSERT_NE(mode, nullptr);
    const int again = *rig.service.Reconnect(ids[1]);
    rig.Frames(2);
    // Offered exactly once, although the account comes back under a different device id.
    EXPECT_EQ(mode->lateJoins, 1);
    EXPECT_TRUE(rig.Player(again).IsJoined());
}

TEST(GameFlow, NewOverlayHeightMovesTheReadyRidersCameras) {
    GameRig rig;
    std::vector<std::pair<int, engine::ViewportRect>> moved;
    // The services are handed out as const, so the cast is needed to replace this one hook with a
    // recorder.
    const_cast<GameServices&>(rig.manager->Services()).setRiderScreenRect =
        [&](AirPlayer& player, const engine::ViewportRect& rect) {
            moved.emplace_back(player.PlayerId(), rect);
        };
    const std::vector<int> ids = rig.OpenLobby(2);
    rig.Seconds(1.5);
    // Both riders can sit on one object because the test looks at the rectangles passed for each
    // player, not at the riders themselves.
    auto& riderObject = rig.runtime.Scenes().ActiveScene().CreateObject("Rider");
    for (int id : ids) {
        rig.Player(id).AssignController(riderObject.AddComponent<FakePlayerRider>());
        // Readiness is part of the condition: the new height is applied to riders whose players
        // are ready.
        rig.Player(id).SetReadyFlag(true);
    }
    rig.service.AnnounceWebViewHeight(180);
    rig.Frames(1);
    // One call per rider. It is asserted because the lines below index into the list.
    ASSERT_EQ(moved.size(), 2u);
    // The first view runs from 0.375 to 0.75 and the second starts at 0, so the two are stacked
    // and the range from 0.75 to 1 stays free for the overlay.
    EXPECT_FLOAT_EQ(moved[0].second.y, 0.375f);
    EXPECT_FLOAT_EQ(moved[0].second.height, 0.375f);
    EXPECT_FLOAT_EQ(moved[1].second.y, 0.0f);
}

}  // namespace
}  // namespace game::testing
