#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/race/FinishLine.h"
#include "game/race/ResetPoint.h"
#include "game/race/track/TrackInstance.h"
#include "game/rider/movement/RiderInput.h"
#include "game/rider/props/Checkpoint.h"
#include "game/rider/props/SkiLift.h"
#include "tests/game/race/RaceRig.h"

namespace game::testing {
namespace {

using S = GameStates;

class SingleRace : public ::testing::Test {
  protected:
    RaceRig race;
    // A shorthand bound to a member of race, so it has to stay declared after it.
    GameRig& rig = race.rig;
};

TEST_F(SingleRace, TheTrackOfferedFirst) {
    // Someone new: the beginners' track, raced over one lap.
    race.OpenMapChoice(2, false);
    ASSERT_NE(race.Mode(), nullptr);
    EXPECT_EQ(race.State(), S::SETUP_MAP);
    // Index 2 is "newbie" in RaceMaps. The false above left the tutorial flag unset for both
    // players.
    EXPECT_EQ(race.Mode()->CurrentlySelectedMapIdx(), 2);
    EXPECT_EQ(race.Mode()->GetMaxLapCount(), 1);
}

TEST_F(SingleRace, ExperiencedPlayersGetTheFirstStartTrackThenARandomUnlockedOne) {
    race.OpenMapChoice(1);
    EXPECT_EQ(race.Mode()->CurrentlySelectedMapIdx(), 2);  // race counter 0
    // After two races: only "open" qualifies (not the beginners' track, "locked"
    // is locked for everyone, "off" is not selectable).
    for (int i = 0; i < 2; ++i) {
        // Entering GAME raises the race counter, so this stands in for two races without riding
        // them.
        rig.manager->SetGameState(S::GAME);
    }
    ASSERT_GE(rig.manager->RaceCounter(), 2);
    // Goes back to the choice on the same mode, which makes it pick a track again. With one
    // candidate left, the random pick can only be index 0.
    race.Mode()->SetGameState(S::SETUP_MAP);
    EXPECT_EQ(race.Mode()->CurrentlySelectedMapIdx(), 0);
    EXPECT_EQ(race.Mode()->GetMaxLapCount(), 3);
}

TEST_F(SingleRace, MapChangesWrapFireOnceAndWaitForTheScroller) {
    race.OpenMapChoice(1);
    SingleRaceMode& mode = *race.Mode();
    AirPlayer& master = rig.Player(race.ids[0]);
    std::vector<int> seen;
    auto sub = mode.OnMapSelectionChanged.Subscribe(
        [&](const MapDataConfig&, int index, int) { seen.push_back(index); });
    // The subscription is already live, yet seen ends up holding just 3 and 0: moving the index
    // directly from 2 to 0 raises no event, unlike a request.
    mode.SetCurrentlySelectedMapIdx(0);
    // With four tracks, 0 - 1 wraps to 3, 3 + 1 wraps to 0, and 0 + 4 comes back to 0. Browsing
    // may stop on index 3 although it cannot be selected; the confirmation is what refuses it.
    EXPECT_EQ(mode.RequestMapChange(master, -1), 3);
    EXPECT_EQ(mode.RequestMapChange(master, 1), 0);
    EXPECT_EQ(mode.RequestMapChange(master, 4), 0);  // lands on itself: no event
    EXPECT_EQ(seen, (std::vector<int>{3, 0}));
    bool busy = true;
    mode.mapScrollBusy = [&busy] { return busy; };
    // -1 reports a refused request. The selection stays at 0, as the tap below shows by landing on
    // 1.
    EXPECT_EQ(mode.RequestMapChange(master, 1), -1);
    busy = false;
    rig.Tap(race.ids[0], "button_mapChangeRight");
    EXPECT_EQ(mode.CurrentlySelectedMapIdx(), 1);
}

TEST_F(SingleRace, ConfirmIsRefusedOnALockedOrUnavailableTrack) {
    race.OpenMapChoice(1);
    SingleRaceMode& mode = *race.Mode();
    AirPlayer& master = rig.Player(race.ids[0]);
    // Track 1 still needs a record on "open", and track 3 is not available for selection at all.
    // Neither refusal may leave the track choice.
    for (int locked : {1, 3}) {
        mode.SetCurrentlySelectedMapIdx(locked);
        EXPECT_FALSE(mode.ConfirmMapSelection(master)) << locked;
        EXPECT_EQ(race.State(), S::SETUP_MAP);
    }
    mode.SetCurrentlySelectedMapIdx(0);
    EXPECT_TRUE(mode.ConfirmMapSelection(master));
    EXPECT_EQ(race.State(), S::SETUP_CHARACTERS);
    EXPECT_FALSE(mode.ConfirmMapSelection(master));  // only while choosing
}

TEST_F(SingleRace, AbandonInTheLobbyGoesBackToTheTrackChoiceAndInTheRaceToTheModeMenu) {
    race.OpenMapChoice(2);
    rig.Tap(race.ids[0], "button_confirmMap");
    // Seating takes 0.5 s a player, so two players need 1 s, plus 0.2 s of margin.
    rig.Seconds(1.2);
    ASSERT_EQ(rig.manager->GetPlayerCount([](const AirPlayer& p) { return p.IsPlaying(); }), 2);
    EXPECT_TRUE(race.Mode()->AbandonCommand(&rig.Player(race.ids[0])));
    EXPECT_EQ(race.State(), S::SETUP_MAP);
    // Going back takes the seats away again, so the next lobby has to seat both players anew.
    EXPECT_EQ(rig.manager->GetPlayerCount([](const AirPlayer& p) { return p.IsPlaying(); }), 0);
    EXPECT_FALSE(race.Mode()->AbandonCommand(&rig.Player(race.ids[0])));  // nothing to abandon here

    race.RaceFromMapChoice();
    ASSERT_EQ(race.State(), S::GAME);
    int abandoned = 0;
    auto sub = race.Mode()->onRaceAbandoned.Subscribe([&] { ++abandoned; });
    EXPECT_TRUE(race.Mode()->AbandonCommand(&rig.Player(race.ids[0])));
    EXPECT_EQ(abandoned, 1);
    // The event fired inside the call, while the change to the mode menu may take up to these 5 s.
    rig.Seconds(5);
    EXPECT_EQ(rig.manager->GameState(), S::SETUP_MODE);
}

TEST_F(SingleRace, LapsThenTheFinishWithTheFinishedTimeAndTheOrder) {
    race.OpenMapChoice(2);
    race.Mode()->SetCurrentlySelectedMapIdx(0);
    race.RaceFromMapChoice();
    ASSERT_EQ(race.State(), S::GAME);
    std::vector<std::pair<bool, int>> finishes;
    auto sub = race.Mode()->onPlayerFinishedRace.Subscribe(
        [&](AirPlayer&, bool over, int placement) { finishes.emplace_back(over, placement); });
    // The second phone finishes first, so a placement that followed the order of connection would
    // fail here.
    const int first = race.ids[1];
    const int second = race.ids[0];
    rig.Seconds(20);
    EXPECT_TRUE(race.Cross(first));
    EXPECT_TRUE(race.Cross(first));
    EXPECT_FALSE(race.Cross(first));  // the third crossing finishes
    // Leaves out the running lap, so the third lap must have been closed by the mode itself: Cross
    // starts a new lap only when the race goes on. The closed laps are about 20.2, 0 and 0 s.
    const float time = rig.Player(first).RaceData().GetTotalRaceTime(false);
    EXPECT_NEAR(time, 20.2f, 0.05f);  // the race began 0.2 s before the wait
    // The event comes at every crossing. Its flag tells a lap from the finish, and the placement
    // is checked just for the finish.
    ASSERT_EQ(finishes.size(), 3u);
    EXPECT_FALSE(finishes[0].first);
    EXPECT_FALSE(finishes[1].first);
    EXPECT_EQ(finishes[2], std::make_pair(true, 1));
    EXPECT_TRUE(rig.Player(first).RaceCompleted());

    rig.Seconds(1.2);
    EXPECT_TRUE(rig.Player(first).IsReady());
    rig.Seconds(0.1);  // set not ready 1.25 s after the finish
    EXPECT_FALSE(rig.Player(first).IsReady());
    EXPECT_EQ(race.State(), S::GAME);
    // The clock ran on for 1.3 s since the finish, but that time went to the running lap, which
    // this total excludes.
    EXPECT_NEAR(rig.Player(first).RaceData().GetTotalRaceTime(false), time, 1e-4f);

    // Sets the two times apart: the second player crosses 1.2 + 0.1 + 3 = 4.3 s after the first,
    // at about 24.5 s against 20.2 s.
    rig.Seconds(3);
    for (int i = 0; i < 3; ++i) {
        race.Cross(second);
    }
    rig.Seconds(1.3);
    EXPECT_EQ(race.State(), S::END);
    SingleRaceMode& mode = *race.Mode();
    EXPECT_EQ(mode.GetPlayerPlacement(race.Rider(first)), 1);
    EXPECT_EQ(mode.GetPlayerPlacement(race.Rider(second)), 2);
    EXPECT_GT(mode.GetPlayerTime(race.Rider(second)), mode.GetPlayerTime(race.Rider(first)));
}

TEST_F(SingleRace, TheBoardsFadeOutWhenThePlayersGoOnToTheNextRace) {
    race.OpenMapChoice(1);
    race.Mode()->SetCurrentlySelectedMapIdx(2);  // one lap, no prize to win
    race.RaceFromMapChoice();
    AirPlayer& player = rig.Player(race.ids[0]);
    rig.Seconds(5);
    // On a one-lap track the first crossing is already the finish, so there is no further lap to
    // go on to.
    EXPECT_FALSE(race.Cross(race.ids[0]));
    rig.Seconds(1.3 + 1.25 + 2.0 + 3.0 + 0.5);  // END, the cover, the wait for the boards
    ASSERT_EQ(race.State(), S::END);
    EXPECT_EQ(race.boards.shown, 1);
    EXPECT_EQ(race.boards.fadedOut, 0);
    // A pending prize would lead to the ceremony before the next race, so the test makes sure
    // there is none.
    ASSERT_FALSE(race.Mode()->HasPrizesPending(player));
    EXPECT_TRUE(race.Mode()->ContinueCommand(&player));
    EXPECT_EQ(race.boards.fadedOut, 1);
}

TEST_F(SingleRace, ARecordOnATrackThatOpensAnotherIsAPrize) {
    race.OpenMapChoice(1);
    race.Mode()->SetCurrentlySelectedMapIdx(0);
    race.RaceFromMapChoice();
    const int device = race.ids[0];
    AirPlayer& player = rig.Player(device);
    engine::LogCapture log;
    // The first crossing closes a lap of about 90.2 s and the other two add nothing, which keeps
    // the race under the 100 s that open "locked".
    rig.Seconds(90);
    for (int i = 0; i < 3; ++i) {
        race.Cross(device);
    }
    EXPECT_NEAR(player.PersistentStorage().GetMapTimeRecord(MapRecordKey("open")), 90.2f, 0.05f);
    EXPECT_TRUE(log.Contains("New map record ("));
    SingleRaceMode& mode = *race.Mode();
    ASSERT_TRUE(mode.HasPrizesPending(player));
    // Asking with true also takes the prizes, so none is pending afterwards.
    const auto prizes = mode.GetPrizes(player, true);
    ASSERT_EQ(prizes.size(), 1u);
    EXPECT_EQ(prizes[0]->UnlockKey(), "locked");
    EXPECT_FALSE(mode.HasPrizesPending(player));
}

TEST_F(SingleRace, LateJoinOnlyWhileTheRaceIsOn) {
    race.OpenMapChoice(2);
    AirPlayer& player = rig.Player(race.ids[1]);
    EXPECT_FALSE(race.Mode()->AttemptLateJoin(player));  // choosing the track
    race.Mode()->SetCurrentlySelectedMapIdx(0);
    race.RaceFromMapChoice();
    ASSERT_EQ(race.State(), S::GAME);
    FakeRider* rider = race.Rider(race.ids[1]);
    ASSERT_NE(rider, nullptr);
    rider->movementEnabled = false;
    rider->seated = true;
    EXPECT_TRUE(race.Mode()->AttemptLateJoin(player));
    EXPECT_FALSE(rider->movementEnabled);  // seated riders stay put
    rider->seated = false;
    EXPECT_TRUE(race.Mode()->AttemptLateJoin(player));
    EXPECT_TRUE(rider->movementEnabled);

    // Once both have finished the race is over: nobody joins the results.
    rig.Seconds(30);
    for (int id : race.ids) {
        for (int lap = 0; lap < 3; ++lap) {
            race.Cross(id);
        }
    }
    // The results follow about 1.25 s after the last finish, so 1.5 s is enough to be there.
    rig.Seconds(1.5);
    ASSERT_EQ(race.State(), S::END);
    EXPECT_FALSE(race.Mode()->AttemptLateJoin(player));
}

TEST_F(SingleRace, LateJoinDuringTheCountdown) {
    race.OpenMapChoice(1);
    race.Mode()->SetCurrentlySelectedMapIdx(0);
    // Walks the lobby step by step, because the rig's helper would run on past the countdown this
    // test has to stop in.
    rig.Tap(race.ids[0], "button_confirmMap");
    rig.Seconds(0.7);
    rig.Tap(race.ids[0], "button_ready");
    rig.Seconds(2.0 + 3.5);  // the announcement, the track load
    AirPlayer& player = rig.Player(race.ids[0]);
    EXPECT_FALSE(race.Mode()->AttemptLateJoin(player));  // loaded, not started
    rig.Tap(race.ids[0], "button_start_game");           // no intro on this track: the countdown at once
    ASSERT_EQ(race.State(), S::INIT);
    // Makes the player look like one who has dropped out, so that the join has to set the playing
    // state again.
    player.SetIsPlayingState(false);
    EXPECT_TRUE(race.Mode()->AttemptLateJoin(player));
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(race.Rider(race.ids[0])->movementEnabled);
}

TEST_F(SingleRace, HoldingSkipEndsTheIntro) {
    // Has to be set before the track loads: the scene builder reads it then and adds the intro's
    // anchor.
    race.withIntro = true;
    race.OpenMapChoice(2);
    race.Mode()->SetCurrentlySelectedMapIdx(0);
    rig.Tap(race.ids[0], "button_confirmMap");
    rig.Seconds(1.2);
    for (int id : race.ids) {
        rig.Tap(id, "button_ready");
    }
    rig.Seconds(5.5);
    rig.Tap(race.ids[0], "button_start_game");
    ASSERT_EQ(race.State(), S::INTRO);
    SingleRaceMode& mode = *race.Mode();
    EXPECT_TRUE(mode.CutsceneIsRunning());
    float watched = -1.0f;
    auto sub = mode.OnCutsceneSkipped.Subscribe([&](float seconds) { watched = seconds; });
    // The skip needs a hold of 1.0 s. Both press at 0 s, one lets go at 0.5 s, the ratio is near
    // 0.8 at 0.8 s, and the other's hold passes the limit before 1.1 s.
    rig.service.Press(race.ids[0], "button_skip");
    rig.service.Press(race.ids[1], "button_skip");
    rig.Seconds(0.5);
    rig.service.Release(race.ids[1], "button_skip");
    rig.Seconds(0.3);
    EXPECT_GT(mode.SkipCommandProgressRatio(), 0.7f);  // one still holds: the timer runs on
    rig.Seconds(0.3);
    // Starting from -1, this also proves that the skip event was raised.
    EXPECT_GE(watched, 1.0f);
    EXPECT_NE(race.State(), S::INTRO);
    rig.service.Release(race.ids[0], "button_skip");
    rig.Seconds(3.2);
    EXPECT_EQ(race.State(), S::GAME);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST(SingleRaceTrack, TheTrackSceneIsBuiltFromItsDescriptionAndRidersStandOnItsSpawnPoints) {
    RaceRig race(true);
    race.OpenMapChoice(2);
    race.Mode()->SetCurrentlySelectedMapIdx(0);
    race.RaceFromMapChoice();
    ASSERT_EQ(race.State(), GameStates::GAME);
    ASSERT_NE(MapManager::Instance(), nullptr);
    for (int id : race.ids) {
        FakeRider* rider = race.Rider(id);
        ASSERT_NE(rider, nullptr);
        engine::Transform* spawn = nullptr;
        // The slot comes from the mode's recording set-up, so this ties that number to the place
        // where the rider was really spawned.
        ASSERT_TRUE(MapManager::Instance()->MapTransformsCollection()->TryGetTransfom(
            "SpawnPoint_" + std::to_string(rider->slot), spawn));
        EXPECT_LT(glm::distance(rider->GetTransform().Position(), spawn->Position()), 1e-3f);
    }
    // The race is as long as the straight line from the first spawn point to the finish.
    EXPECT_GT(race.Mode()->Standings().RaceLength(), 100.0f);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST(SingleRaceTrack, ARiderEnteringTheFinishVolumeOfTheBuiltTrackEndsItsLapOnTheLift) {
    RaceRig race(true, true);
    race.OpenMapChoice(1);
    race.Mode()->SetCurrentlySelectedMapIdx(0);
    race.RaceFromMapChoice();
    ASSERT_EQ(race.State(), GameStates::GAME);
    TrackInstance* track = TrackInstance::Find(race.rig.runtime.Scenes().ActiveScene());
    ASSERT_NE(track, nullptr);
    FinishLine* line = track->Track().finishLine->GetComponent<FinishLine>();
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(track->Track().finishLift->ActiveSelf());  // the lift templates hide
    EXPECT_EQ(line->BannerFor(0).text, "Lap: 1/3");

    auto& rider = static_cast<PlayerController&>(*race.rig.Player(race.ids[0]).PlayerController());
    EXPECT_NE(rider.GetComponent<RiderInputFeed>(), nullptr);  // the phone steers it
    EXPECT_FALSE(rider.MovementDisabed());                     // freed at GAME
    EXPECT_NE(rider.startPos.Get(), nullptr);
    // The rider is moved straight into the volume instead of riding down. Three frames are enough
    // for the entry to be noticed and the rider to be seated.
    rider.WarpToPosition(track->Track().finishLine->GetTransform().Position(),
                         rider.GetTransform().Rotation(), 0.0f, {}, false);
    race.rig.Frames(3);
    EXPECT_TRUE(rider.Seated());
    race.rig.Seconds(0.95 + 1.1);
    ASSERT_NE(line->CurrentlyRunningSkilift(), nullptr);
    EXPECT_EQ(line->CurrentlyRunningSkilift()->OccupiedSeatCount(), 1);
    // The lift's own animation carries the rider over: the second lap begins.
    race.rig.Seconds(6 + 2 + 0.5 + 6 + 1);
    // Cross is not used here, so nothing in the test starts the lap: the count comes from the ride
    // on the lift, given 15.5 s to finish.
    EXPECT_EQ(race.rig.Player(race.ids[0]).RaceData().GetLapsCount(), 1);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST(SingleRaceTrack, CheckpointsSetTheRespawnOnceAndResetSurfacesSendRidersBack) {
    RaceRig race(true, true);
    race.OpenMapChoice(1);
    race.Mode()->SetCurrentlySelectedMapIdx(0);
    race.RaceFromMapChoice();
    ASSERT_EQ(race.State(), GameStates::GAME);
    const BuiltTrack& track = TrackInstance::Find(race.rig.runtime.Scenes().ActiveScene())->Track();
    ASSERT_FALSE(track.checkpoints.empty());
    auto& rider = static_cast<PlayerController&>(*race.rig.Player(race.ids[0]).PlayerController());
    int passed = 0;
    auto sub = rider.OnCheckpoint.Subscribe([&](const Checkpoint*) { ++passed; });
    engine::GameObject& gate = *track.checkpoints[0].object.Get();
    // Warping alone does not trigger a gate; the frames after it let the overlap be noticed.
    auto visit = [&](engine::Transform& at) {
        rider.WarpToPosition(at.Position(), at.Rotation(), 0.0f, {}, false);
        race.rig.Frames(3);
    };
    visit(gate.GetTransform());
    EXPECT_EQ(passed, 1);
    // Riders come back at the gate's child "ResetPosition", not at the gate itself.
    EXPECT_EQ(rider.CurrentyOverridenResetPoint(), gate.GetTransform().Find("ResetPosition"));
    // Leaves the gate first, so the next visit is a fresh entry and only the rule against repeats
    // can keep the count at 1.
    visit(*rider.startPos.Get());
    visit(gate.GetTransform());  // the same gate again in a row
    EXPECT_EQ(passed, 1);

    ResetPoint* floor = track.resetFloor->GetComponent<ResetPoint>();
    ASSERT_NE(floor, nullptr);
    // The touch is made by hand and passed straight to the reset point, so no rider has to fall
    // onto the floor. The same touch is used twice, and only the exclusion differs between the
    // two.
    engine::Collision touch;
    touch.collider = rider.RiderCollider();
    floor->SetPlayerExclusion(rider);
    floor->OnCollisionEnter(touch);
    EXPECT_FALSE(rider.MovementDisabed());  // excluded: nothing happens
    floor->RemovePlayerExclusion(rider);
    floor->OnCollisionEnter(touch);
    EXPECT_TRUE(rider.MovementDisabed());  // on its way back to the gate's reset point
    race.rig.Seconds(0.35);                // halfway through the transition it stands there
    EXPECT_LT(glm::distance(rider.GetTransform().Position(), rider.CurrentyOverridenResetPoint()->Position()),
              0.5f);
}

}  // namespace
}  // namespace game::testing
