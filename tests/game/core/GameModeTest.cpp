/*
 * Drives a headless game through the rig and checks how riders get seats, how a lobby leads to a
 * race and back, and how a running mode handles countdowns, delayed calls, worker threads and
 * character requests. A test changes something by a phone input or a manager call, ticks the
 * runtime with Frames or Seconds, then reads the result from the manager, the mode, the recorded
 * sounds or the simulated service. The Lobby fixture keeps device ids in connecting order, so
 * ids[n] names a phone and not a seat. The amounts of time are part of what is tested: they are
 * chosen to fall just before or after the moment something is due.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Log.h"
#include "tests/game/core/GameRig.h"

namespace game::testing {
namespace {

using S = GameStates;

class Lobby : public ::testing::Test {
  protected:
    // Call this before indexing ids. It returns with the mode in its lobby but with nobody seated
    // yet, as seats are given out only while frames run.
    void Open(int devices) { ids = rig.OpenLobby(devices); }
    // Counts riders that hold a seat, not connected phones: with five phones it reaches 4.
    int Seated() const {
        return rig.manager->GetPlayerCount([](const AirPlayer& p) { return p.IsPlaying(); });
    }
    GameRig rig;
    std::vector<int> ids;
};

TEST_F(Lobby, SeatsJoinedPlayersHalfASecondApartLowestSeatFirst) {
    Open(3);
    // Seconds rounds to frames: 0.45 s is 27 frames and the next 0.1 s makes 33, so the first seat
    // must come between the two, around frame 30. Each further 0.5 s adds 30 frames and one rider.
    rig.Seconds(0.45);
    EXPECT_EQ(Seated(), 0);
    rig.Seconds(0.1);
    EXPECT_EQ(Seated(), 1);
    rig.Seconds(0.5);
    EXPECT_EQ(Seated(), 2);
    rig.Seconds(0.5);
    EXPECT_EQ(Seated(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rig.Player(ids[static_cast<size_t>(i)]).PlayerId(), i);
    }
    // Only the spawn sounds are counted, so other sounds in the record do not matter.
    EXPECT_EQ(std::count(rig.sound.played.begin(), rig.sound.played.end(), UiSound::PlayerSpawn), 3);
    // Seating keeps to real time while the game clock stands still.
    rig.runtime.GetClock().SetTimeScale(0.0f);
    // With the time scale at 0 a wait in game time would never end. Seats 0 to 2 are taken, so the
    // late rider must get 3.
    const int late = rig.Account("Late", 7);
    rig.Seconds(1.1);
    EXPECT_EQ(rig.Player(late).PlayerId(), 3);
}

TEST_F(Lobby, TheFifthRiderIsRefusedWaitsAndTakesAFreedSeat) {
    Open(5);
    // Three seconds would do for six riders at half a second each, so stopping at 4 shows the
    // limit and not a lack of time.
    rig.Seconds(3);
    EXPECT_EQ(Seated(), 4);
    AirPlayer& fifth = rig.Player(ids[4]);
    EXPECT_FALSE(fifth.IsPlaying());
    // Asking directly gets no further than waiting: the request returns false while the four seats
    // are held.
    EXPECT_FALSE(rig.manager->RequestPlayingStatusChange(fifth, true));
    EXPECT_EQ(rig.service.LastView(ids[4]), "view-13");

    rig.service.Disconnect(ids[1]);  // seat 1 frees
    // No new request is made here. The waiting rider is seated by itself and gets the freed number
    // 1, not a new one.
    rig.Seconds(1);
    EXPECT_TRUE(fifth.IsPlaying());
    EXPECT_EQ(fifth.PlayerId(), 1);
    EXPECT_EQ(rig.service.LastView(ids[4]), "view-4 green");
}

// A rider's part of the split screen follows its seat; with a seat left free in between, the
// riders behind it move up, since a layout for n riders has parts 0..n-1 only.
TEST_F(Lobby, ScreenPartsFollowTheSeatsWithoutGaps) {
    Open(4);
    rig.Seconds(2.5);
    ASSERT_EQ(Seated(), 4);
    rig.service.Disconnect(ids[1]);  // seat 1 frees
    // The disconnect is handled at the poll of the next tick, so a frame must pass before the
    // others press ready.
    rig.Frames(1);
    // Ready is pressed in the order 3, 0, 2, so screen parts given out by order of readiness would
    // differ from those by seat.
    for (const int id : {ids[3], ids[0], ids[2]}) {
        rig.Tap(id, "button_ready");
    }
    struct Case {
        int device;
        int seat;
        int slot;
    };
    // Seats keep their numbers while the parts close up: with seat 1 empty, seat 2 gets part 1 and
    // seat 3 gets part 2.
    for (const Case& c : {Case{ids[0], 0, 0}, Case{ids[2], 2, 1}, Case{ids[3], 3, 2}}) {
        const AirPlayer& player = rig.Player(c.device);
        EXPECT_EQ(player.PlayerId(), c.seat);
        EXPECT_EQ(rig.manager->ScreenSlotOf(player), c.slot) << "seat " << c.seat;
    }
}

TEST_F(Lobby, EveryJoinedPlayerReadyLoadsAndFourOfFiveSuffice) {
    Open(5);
    rig.Seconds(3);
    for (int i = 0; i < 3; ++i) {
        rig.Tap(ids[static_cast<size_t>(i)], "button_ready");
    }
    // Three of the four seated riders are ready, which is not enough. The fourth starts the load
    // although the fifth phone, which has no seat, never gets ready.
    EXPECT_EQ(rig.Mode()->GameState(), S::SETUP_CHARACTERS);
    rig.Tap(ids[3], "button_ready");
    EXPECT_EQ(rig.Mode()->GameState(), S::LOAD);
    EXPECT_EQ(rig.manager->GameState(), S::LOAD);
}

TEST_F(Lobby, RaceWithoutReadyRidersEndsOrGoesHome) {
    Open(2);
    rig.Seconds(1.5);
    rig.Tap(ids[0], "button_ready");
    rig.Tap(ids[1], "button_ready");
    ASSERT_EQ(rig.Mode()->GameState(), S::LOAD);
    // The race is started by hand, since TestMode does nothing of its own on LOAD.
    rig.manager->SetGameState(S::GAME);
    // One rider not ready any more but still playing, the other leaves: results.
    rig.manager->RequestReadyChange(rig.Player(ids[0]), false);
    // ids[1] is still ready at this point, which keeps the race going. Only when that rider leaves
    // too is there nobody ready.
    EXPECT_EQ(rig.Mode()->GameState(), S::GAME);
    rig.service.Disconnect(ids[1]);
    rig.Frames(2);
    EXPECT_EQ(rig.Mode()->GameState(), S::END);

    // Nobody ready and nobody playing: home, where the chosen mode starts afresh.
    rig.manager->SetGameState(S::GAME);
    // Clearing the record makes states.front() the first state after the last rider left, which
    // must be RESET, before the mode starts again.
    rig.states.clear();
    rig.service.Disconnect(ids[0]);
    rig.Frames(5);
    EXPECT_EQ(rig.states.front(), S::RESET);
    ASSERT_NE(rig.Mode(), nullptr);
    EXPECT_EQ(rig.Mode()->GameState(), S::SETUP_CHARACTERS);
}

TEST(GameModeServices, CountdownTicksOnGameTimeAndStopsWhilePaused) {
    GameRig rig;
    rig.BootToTitle();
    rig.manager->SetGameState(S::SETUP_MODE);
    rig.manager->SelectMode(nullptr, "single_race_mode");
    // The checks below compare the whole list, so sounds from booting and choosing the mode must
    // be gone before INIT starts the countdown.
    rig.sound.played.clear();
    rig.manager->SetGameState(S::INIT);
    rig.Seconds(1.05);
    EXPECT_EQ(rig.sound.played, std::vector<UiSound>{UiSound::CountdownTick});
    rig.manager->SetGameIsPaused(true);
    // These 300 frames must not count. Unpaused, the countdown sees 63, then 123, then 183 frames:
    // a tick in the first second, another in the second, and the go sound with GAME once three are
    // over.
    rig.Seconds(5);
    EXPECT_EQ(rig.Mode()->GameState(), S::INIT);
    rig.manager->SetGameIsPaused(false);
    rig.Seconds(1.0);
    EXPECT_EQ(rig.Mode()->GameState(), S::INIT);
    rig.Seconds(1.0);
    EXPECT_EQ(rig.sound.played,
              (std::vector<UiSound>{UiSound::CountdownTick, UiSound::CountdownTick, UiSound::CountdownGo}));
    EXPECT_EQ(rig.Mode()->GameState(), S::GAME);

    // A one-second countdown plays no tick.
    GameManagerSettings settings = RigSettings();
    // Set before the rig is built, because the settings are moved into the manager on
    // construction.
    settings.startWaitTime = 1.0f;
    GameRig quick(settings);
    quick.BootToTitle();
    quick.manager->SetGameState(S::SETUP_MODE);
    quick.manager->SelectMode(nullptr, "single_race_mode");
    quick.sound.played.clear();
    quick.manager->SetGameState(S::INIT);
    quick.Seconds(1.05);
    EXPECT_EQ(quick.sound.played, std::vector<UiSound>{UiSound::CountdownGo});
    EXPECT_EQ(quick.Mode()->GameState(), S::GAME);
}

TEST(GameModeServices, DelayedCallsRunInRealTimeAndDieWithTheMode) {
    GameRig rig;
    rig.BootToTitle();
    rig.manager->SetGameState(S::SETUP_MODE);
    rig.manager->SelectMode(nullptr, "single_race_mode");
    rig.manager->SetGameState(S::GAME);
    // A tally whose digits tell which action ran: 1 for a delayed call, 10 for a condition, 100
    // for a finished load, 1000 for one that ends too late. A wrong sum thus points at its cause.
    int calls = 0;
    rig.Mode()->DelayedCall(0.5f, [&] { ++calls; });
    rig.manager->SetGameIsPaused(true);
    // The delay of 0.5 s runs out within these 36 frames although the game is paused.
    rig.Seconds(0.6);
    EXPECT_EQ(calls, 1);

    // A load the mode waits for: the action follows once it is done, failed or not.
    engine::AsyncOperation load;
    rig.Mode()->WaitForYieldInstruction(load, [&] { calls += 100; });
    rig.Frames(3);
    EXPECT_EQ(calls, 1);
    load.Fail("no such scene");
    rig.Frames(1);
    EXPECT_EQ(calls, 101);
    rig.Mode()->WaitForYieldInstruction(engine::AsyncOperation::Completed(), [&] { calls += 100; });
    EXPECT_EQ(calls, 201);  // done already: at once
    EXPECT_TRUE(rig.Mode()->GetPlayingControllers().empty()) << "a mode without riders races none";

    rig.Mode()->DelayedCall(0.5f, [&] { ++calls; });
    // This condition holds from the start, yet its action is not run inside the call: the final
    // sum has no 10 in it. That differs from an operation that is already done, whose action runs
    // at once.
    rig.Mode()->WaitForCondition([] { return true; }, [&] { calls += 10; });
    engine::AsyncOperation pending;
    rig.Mode()->WaitForYieldInstruction(pending, [&] { calls += 1000; });
    rig.manager->SelectMode(nullptr, {});  // back to the menu: the mode ends
    // Completed only after the mode has ended, so an action that outlived the mode would show up
    // as 1000 during the next second.
    pending.Complete();
    rig.Seconds(1);
    EXPECT_EQ(calls, 201);
}

// Ticks until done() holds, letting the worker threads run in between.
template <class Done>
bool TickUntil(GameRig& rig, Done done) {
    // The bound turns a worker that never finishes into a failed test instead of an endless loop.
    // done() is asked once more at the end, so a result from the last tick still counts.
    for (int i = 0; i < 1000000 && !done(); ++i) {
        std::this_thread::yield();
        rig.Frames(1);
    }
    return done();
}

TEST(GameModeServices, WorkerResultIsPickedUpOnTheMainLoop) {
    GameRig rig;
    rig.BootToTitle();
    rig.manager->SetGameState(S::SETUP_MODE);
    rig.manager->SelectMode(nullptr, "single_race_mode");
    // Shared by the worker and the completion, so the value lives until both are done with it. The
    // worker writes 42 and the completion reads it during a tick.
    auto result = std::make_shared<int>(0);
    bool completed = false;
    rig.Mode()->StartThread([result] { *result = 42; }, [&, result] { completed = *result == 42; });
    EXPECT_TRUE(TickUntil(rig, [&] { return completed; }));

    engine::LogCapture log;
    bool after = false;
    // An exception in the worker does not escape: its text goes to the log as an error and the
    // completion still runs.
    rig.Mode()->StartThread([] { throw std::runtime_error("disk full"); }, [&] { after = true; });
    EXPECT_TRUE(TickUntil(rig, [&] { return after; }));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "disk full"));

    // A mode that ends while its worker still runs waits for it; nothing is called.
    auto release = std::make_shared<std::atomic<bool>>(false);
    bool late = false;
    // The worker spins until it is released, so it is certain to be unfinished when the mode ends.
    rig.Mode()->StartThread(
        [release] {
            while (!*release) {
                std::this_thread::yield();
            }
        },
        [&] { late = true; });
    rig.Frames(2);
    // This call has to return while the worker still spins, since the release comes only after it.
    // A wait for the worker inside SelectMode would never end.
    rig.manager->SelectMode(nullptr, {});
    *release = true;
    rig.Frames(2);
    EXPECT_FALSE(late);
}

TEST(GameModeServices, SelectionRequestsSkipLockedItemsAndResetTheColour) {
    // Character 1 is won as a prize: a request with progression moves past it.
    GameRig rig;
    rig.characters.characters[1].unlockType = UnlockType::Loot;
    rig.characters.characters[1].unlockKey = "yeti";
    rig.BootToTitle();
    const int a = rig.Account("Ann", 0);
    rig.Frames(2);
    AirPlayer& ann = rig.Player(a);
    // A value other than 0, so that the reset by the character change can be seen.
    ann.PersistentStorage().SetSelectedColorIdx(3);
    // A step of +1 would land on character 1. That one is locked, so the search goes on to 2.
    EXPECT_EQ(rig.manager->RequestCharacterChange(ann, 1, false, false), 2);
    EXPECT_EQ(ann.PersistentStorage().SelectedColorIdx(), 0);
    // Browsing ignores progression and may land on the locked one; ready refuses it.
    EXPECT_EQ(rig.manager->RequestCharacterChange(ann, -1, false, true), 1);
    int rejects = 0;
    const IUnlockable* refused = nullptr;
    engine::Subscription sub = rig.manager->OnCustomizationReject.Subscribe(
        [&](AirPlayer&, const IUnlockable* item, UnlockType type) {
            ++rejects;
            // The item is kept only for the Loot type, so the one pointer check below covers both
            // the item and the type.
            refused = type == UnlockType::Loot ? item : nullptr;
        });
    EXPECT_FALSE(rig.manager->RequestReadyChange(ann, true));
    EXPECT_EQ(rejects, 1);
    // The addresses are compared: the event hands out the entry in the rig's own configuration,
    // not a copy.
    EXPECT_EQ(refused, &rig.characters.characters[1]);
    // Held unlock keys make it usable.
    ann.PersistentStorage().AddUnlockKey("yeti");
    EXPECT_TRUE(rig.manager->RequestReadyChange(ann, true));
    // A stored index far out of range still ends the search.
    ann.PersistentStorage().SetSelectedCharacterIdx(1000);
    EXPECT_GE(rig.manager->RequestCharacterChange(ann, 0, true, false), 0);
}

TEST_F(Lobby, BrowsingStoresNothingUntilTheLobbyIsLeft) {
    Open(1);
    rig.Seconds(1);
    // Taken as a copy, since it is the key under which the service's storage is read below.
    const std::string uuid = rig.Player(ids[0]).Uuid();
    rig.Tap(ids[0], "button_chrChangeRight");
    rig.Tap(ids[0], "button_chrChangeRight");
    rig.Seconds(3);
    const PersistentData& data = rig.Player(ids[0]).PersistentStorage();
    EXPECT_FALSE(data.PendingWrites().empty());
    // A phone with no stored values and one whose values lack "chr" both count as nothing stored.
    EXPECT_FALSE(
        rig.service.GetStorage().LoadValues(uuid).value_or(controller::Storage::Values{}).contains("chr"));

    // Leaving the lobby is what lets the pending writes go out. The same reference to the player's
    // data then shows them gone.
    rig.manager->SetGameState(S::LOAD);
    rig.Seconds(3);
    EXPECT_TRUE(data.PendingWrites().empty());
    const auto stored = rig.service.GetStorage().LoadValues(uuid);
    ASSERT_TRUE(stored.has_value());
    ASSERT_TRUE(stored->contains("chr"));
    // Two taps to the right lead from character 0 over 1 to 2. The value is stored as quoted text,
    // so the quotes belong to the comparison.
    EXPECT_EQ(stored->at("chr"), "\"2\"");
}

}  // namespace
}  // namespace game::testing
