#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "game/race/leaderboards/RankingSetupContainer.h"
#include "game/ui/hud/HudPlayer.h"
#include "tests/game/tutorial/TutorialRig.h"

namespace game::testing {
namespace {

using S = GameStates;

int Playing(const GameRig& rig) {
    return rig.manager->GetPlayerCount([](const AirPlayer& p) { return p.IsPlaying(); });
}

class Tutorial : public ::testing::Test {
  protected:
    TutorialRig tutorial;
    GameRig& rig = tutorial.rig;
};

TEST_F(Tutorial, NewPlayersAreSentFromTheTitleToItsLobbyAndSeatedOneByOne) {
    tutorial.FromTheTitle(2);
    ASSERT_NE(tutorial.Mode(), nullptr);
    EXPECT_EQ(tutorial.State(), S::SETUP_CHARACTERS);
    EXPECT_EQ(tutorial.Mode()->FormalName(), "Tutorial");
    rig.Seconds(0.6);
    EXPECT_EQ(Playing(rig), 1);  // half a second apart
    rig.Seconds(0.5);
    EXPECT_EQ(Playing(rig), 2);
    // A phone that joins while the lobby is open takes a seat at once; a fifth waits.
    const int third = rig.Account("P2", 2);
    rig.Frames(1);
    EXPECT_TRUE(tutorial.Player(third).IsPlaying());
    rig.Account("P3", 3);
    const int fifth = rig.Account("P4", 4);
    rig.Seconds(1.2);
    EXPECT_EQ(Playing(rig), 4);
    EXPECT_FALSE(tutorial.Player(fifth).IsPlaying());
    // The lobby's leave goes back to the mode menu.
    rig.Tap(tutorial.ids[0], "button_lobbyBack");
    rig.Seconds(4);
    EXPECT_EQ(rig.manager->GameState(), S::SETUP_MODE);
}

TEST_F(Tutorial, TheTrackLoadsAndTheMastersContinueStartsTheIntro) {
    tutorial.FromTheTitle(2);
    rig.Seconds(1.2);
    for (int id : tutorial.ids) {
        rig.Tap(id, "button_ready");
    }
    ASSERT_EQ(tutorial.State(), S::LOAD);
    EXPECT_FALSE(tutorial.Mode()->CanUseCommands());
    rig.Tap(tutorial.ids[0], "button_restart");  // nothing to continue yet
    EXPECT_EQ(tutorial.State(), S::LOAD);
    rig.Seconds(2.0 + 3.5);
    EXPECT_TRUE(tutorial.Mode()->CanUseCommands());
    EXPECT_EQ(rig.service.LastView(tutorial.ids[0]), "view-10 magenta master");
    EXPECT_EQ(rig.sound.played.back(), UiSound::MapScroll);
    rig.Tap(tutorial.ids[1], "button_restart");  // any player's control continues
    EXPECT_EQ(tutorial.State(), S::INTRO);
    EXPECT_EQ(rig.service.LastView(tutorial.ids[1]).substr(0, 6), "view-9");
}

// Each rider starts at the spawn point of its own seat, the screens filling in spawn order; a seat
// without a spawn point gets no rider and takes no screen.
TEST_F(Tutorial, RidersStartAtTheirSeatsSpawnPoints) {
    tutorial.missingSpawnPoints = {1};
    tutorial.FromTheTitle(3);
    tutorial.ToTheLoadedTrack();
    rig.Tap(tutorial.ids[0], "button_restart");
    ASSERT_EQ(tutorial.State(), S::INTRO);
    struct Expected {
        int seat;
        bool rider;
        int viewSlot;
    };
    for (const Expected& e : {Expected{0, true, 0}, Expected{1, false, -1}, Expected{2, true, 1}}) {
        const int device = tutorial.ids[static_cast<std::size_t>(e.seat)];
        ASSERT_EQ(tutorial.Player(device).PlayerId(), e.seat);
        FakeRider* rider = tutorial.Rider(device);
        ASSERT_EQ(rider != nullptr, e.rider) << e.seat;
        if (rider) {
            EXPECT_EQ(rider->viewSlot, e.viewSlot);
            EXPECT_FLOAT_EQ(rider->GetTransform().Position().x, 10.0f * static_cast<float>(e.seat));
        }
    }
}

TEST_F(Tutorial, WithoutAMapManagerTheIntroStaysWithoutRiders) {
    tutorial.withMapManager = false;
    engine::LogCapture log;
    tutorial.FromTheTitle(1);
    tutorial.ToTheLoadedTrack();
    rig.Tap(tutorial.ids[0], "button_restart");
    rig.Seconds(2);
    EXPECT_EQ(tutorial.State(), S::INTRO);
    EXPECT_EQ(tutorial.Player(tutorial.ids[0]).PlayerController(), nullptr);
    EXPECT_TRUE(log.Contains("No map manager present int the scene"));
}

// Two hold skip: one letting go keeps the hold going, both letting go start it again; the
// skip covers the screen on the way to the race, an intro that plays out does not.
TEST_F(Tutorial, HoldingSkipAndTheIntrosEnd) {
    for (const bool skip : {true, false}) {
        SCOPED_TRACE(skip ? "skipped" : "played out");
        TutorialRig run;
        GameRig& game = run.rig;
        run.FromTheTitle(2);
        run.ToTheLoadedTrack();
        game.Tap(run.ids[0], "button_restart");
        ASSERT_EQ(run.State(), S::INTRO);
        TutorialGameMode& mode = *run.Mode();
        ASSERT_TRUE(mode.CutsceneIsRunning());
        int ended = 0;
        float watched = -1.0f;
        auto endSub = mode.OnCutsceneEnded.Subscribe([&] { ++ended; });
        auto skipSub = mode.OnCutsceneSkipped.Subscribe([&](float seconds) { watched = seconds; });
        const int fadesBefore = game.cover.fadeIns;
        if (skip) {
            game.service.Press(run.ids[0], "button_skip");
            game.service.Press(run.ids[1], "button_skip");
            game.Seconds(0.5);
            game.service.Release(run.ids[1], "button_skip");
            game.Seconds(0.3);
            EXPECT_GT(mode.SkipCommandProgressRatio(), 0.7f);  // one still holds
            game.service.Release(run.ids[0], "button_skip");
            game.Frames(2);
            EXPECT_FLOAT_EQ(mode.SkipCommandProgressRatio(), 0.0f);  // nobody holds: from zero again
            game.service.Press(run.ids[1], "button_skip");
            game.Seconds(1.1);
            EXPECT_GE(watched, 1.8f);  // 0.8 s, then a fresh hold of 1 s
            EXPECT_EQ(ended, 0);
            EXPECT_EQ(game.cover.fadeIns, fadesBefore + 1);
            EXPECT_EQ(game.sound.played.back(), UiSound::GlobalSubmit);
        } else {
            run.IntroTimeline()->OnMarker.Raise("introEnd");
            EXPECT_EQ(ended, 1);
            EXPECT_LT(watched, 0.0f);
            EXPECT_EQ(game.cover.fadeIns, fadesBefore);
        }
        EXPECT_EQ(run.State(), S::INIT);
        EXPECT_FALSE(mode.CutsceneIsRunning());
    }
}

// The markers "Cheer_0".."Cheer_3" make the riders of seats 1, 3, 2 and 0 cheer.
TEST_F(Tutorial, TheIntrosCheersGoToTheSeatsInTurn) {
    tutorial.FromTheTitle(4);
    tutorial.ToTheLoadedTrack();
    rig.Tap(tutorial.ids[0], "button_restart");
    engine::Timeline* intro = tutorial.IntroTimeline();
    ASSERT_NE(intro, nullptr);
    const int seatOf[4] = {1, 3, 2, 0};
    for (int marker = 0; marker < 4; ++marker) {
        intro->OnMarker.Raise("Cheer_" + std::to_string(marker));
        for (int seat = 0; seat < 4; ++seat) {
            const int device = tutorial.ids[static_cast<std::size_t>(seat)];
            const bool cheered = std::find(seatOf, seatOf + marker + 1, seat) != seatOf + marker + 1;
            EXPECT_EQ(tutorial.Rider(device)->cheers, cheered ? 1 : 0)
                << "marker " << marker << " seat " << seat;
        }
    }
}

// Reaching the race is what counts: everybody there has done the tutorial, finished or not.
TEST_F(Tutorial, EveryRiderWhoReachesTheRaceHasDoneTheTutorial) {
    tutorial.ToTheRace(2);
    ASSERT_EQ(tutorial.State(), S::GAME);
    for (int id : tutorial.ids) {
        EXPECT_TRUE(tutorial.Player(id).PersistentStorage().CompletedTutorial());
        EXPECT_TRUE(tutorial.Rider(id)->movementEnabled);
        EXPECT_TRUE(tutorial.Rider(id)->camerasOn);
        EXPECT_TRUE(tutorial.Rider(id)->goofy);
    }
    rig.Seconds(3);  // the stores, spaced out, once the lobby is over
    for (int id : tutorial.ids) {
        const std::string uuid = tutorial.Player(id).Uuid();
        const auto values = rig.service.GetStorage().LoadValues(uuid);
        ASSERT_TRUE(values) << id;
        EXPECT_EQ(values->at("tut"), R"("True")") << id;
    }
}

// One lap, and the screens count none: the HUD shows no lap count (the finish banner reads
// "Finish" from the start).
TEST_F(Tutorial, OneLapThatTheScreensDoNotCount) {
    tutorial.ToTheRace(1);
    ASSERT_EQ(tutorial.State(), S::GAME);
    EXPECT_EQ(tutorial.Mode()->GetMaxLapCount(), 1);
    EXPECT_FALSE(RunningModeLapCount(*rig.manager));
}

// Placements go by the straight distance to the finish line, whatever way the track takes; ties
// share a place.
TEST_F(Tutorial, PlacesGoByTheStraightDistanceToTheFinish) {
    tutorial.ToTheRace(4);
    ASSERT_EQ(tutorial.State(), S::GAME);
    struct Case {
        engine::Vec3 at;
        int placement;
    };
    // Beside the finish, 30 m off: behind the rider 10 m short of it on the line.
    const Case cases[] = {{{0.0f, 0.0f, 60.0f}, 3},
                          {{30.0f, 0.0f, 100.0f}, 2},
                          {{0.0f, 0.0f, 90.0f}, 1},
                          {{0.0f, 0.0f, 60.0f}, 3}};
    for (std::size_t i = 0; i < tutorial.ids.size(); ++i) {
        tutorial.Rider(tutorial.ids[i])->GetTransform().SetPosition(cases[i].at);
    }
    rig.Frames(2);
    for (std::size_t i = 0; i < tutorial.ids.size(); ++i) {
        const FakeRider* rider = tutorial.Rider(tutorial.ids[i]);
        EXPECT_EQ(tutorial.Mode()->GetPlayerPlacement(rider), cases[i].placement) << i;
    }
    EXPECT_NEAR(tutorial.Mode()->GetPlayerProgress(tutorial.Rider(tutorial.ids[2])), 0.1f, 1e-4f);
    EXPECT_EQ(tutorial.Mode()->GetPlayerPlacement(nullptr), 0);
}

// The first over the line is first; each finisher is unready soon after, the last one ends the
// race, the results are by finishing order with each player's lessons, and the continue on the
// results leads straight on to the next mode.
TEST_F(Tutorial, TheFinishTheResultsAndOnToTheNextMode) {
    tutorial.ToTheRace(2);
    ASSERT_EQ(tutorial.State(), S::GAME);
    TutorialGameMode& mode = *tutorial.Mode();
    std::vector<std::pair<bool, int>> finishes;
    auto finishSub = mode.onPlayerFinishedRace.Subscribe(
        [&](AirPlayer&, bool over, int rank) { finishes.emplace_back(over, rank); });
    std::optional<RaceResults> results;
    auto resultsSub = mode.OnRaceResults.Subscribe([&](const RaceResults& r) { results = r; });
    std::vector<std::string> boards;
    auto boardSub = mode.OnBoardCreated.Subscribe(
        [&](const RankingSetupContainer& board) { boards.push_back(board.Name()); });
    const int first = tutorial.ids[1];
    const int second = tutorial.ids[0];
    rig.Seconds(10);
    EXPECT_TRUE(tutorial.Cross(first));  // one lap: the first crossing finishes
    const float time = tutorial.Player(first).RaceData().GetTotalRaceTime(false);
    rig.Seconds(0.8);
    EXPECT_FALSE(tutorial.Player(first).IsReady());
    EXPECT_EQ(tutorial.State(), S::GAME);  // the other still rides
    EXPECT_FLOAT_EQ(tutorial.Player(first).RaceData().GetTotalRaceTime(false), time);
    EXPECT_EQ(rig.service.LastView(first), "view-13 green");
    EXPECT_TRUE(tutorial.Cross(second));
    ASSERT_EQ(finishes, (std::vector<std::pair<bool, int>>{{true, 1}, {true, 2}}));
    rig.Seconds(0.8);
    ASSERT_EQ(tutorial.State(), S::END);
    EXPECT_EQ(mode.GetPlayerPlacement(tutorial.Rider(first)), 1);
    EXPECT_EQ(mode.GetPlayerPlacement(tutorial.Rider(second)), 2);
    ASSERT_TRUE(results);
    EXPECT_EQ(results->mode, "tutorial_mode");
    EXPECT_EQ(results->track, "Tutorial");
    ASSERT_EQ(results->results.size(), 2u);
    EXPECT_EQ(results->results[0].nickname, "P1");
    EXPECT_NEAR(results->results[0].time, time, 1e-4f);
    EXPECT_TRUE(results->results[0].lessons.has_value());  // none on the stand-in track
    // The continue waits for the results list.
    EXPECT_FALSE(mode.CanUseCommands());
    rig.Seconds(2.0);
    EXPECT_EQ(boards, std::vector<std::string>{"Local"});
    rig.Seconds(3.0);
    EXPECT_TRUE(mode.CanUseCommands());
    EXPECT_EQ(rig.service.LastView(second), "view-10 magenta master");
    rig.Tap(second, "button_restart");
    rig.Seconds(4);
    ASSERT_NE(rig.Mode(), nullptr);
    EXPECT_EQ(rig.Mode()->ModeName(), "single_race_mode");
}

TEST(TutorialNextMode, ANextModeMissingFromTheListLeadsToTheMenu) {
    TutorialRig run(false, false, "timeattack_mode");
    engine::LogCapture log;
    run.ToTheRace(1);
    ASSERT_EQ(run.State(), S::GAME);
    run.Cross(run.ids[0]);
    run.rig.Seconds(0.8 + 6.0);
    ASSERT_TRUE(run.Mode()->CanUseCommands());
    run.rig.Tap(run.ids[0], "button_restart");
    run.rig.Seconds(4);
    EXPECT_TRUE(log.Contains("the next mode \"timeattack_mode\" is not in the mode list"));
    EXPECT_EQ(run.rig.manager->GameState(), S::SETUP_MODE);
}

// A player whose phone lost its connection is back in the race only in INIT or GAME and only
// while the rider is still there.
TEST_F(Tutorial, LateJoinOnlyWhileTheRaceIsOnAndTheRiderStands) {
    tutorial.ToTheRace(2);
    TutorialGameMode& mode = *tutorial.Mode();
    AirPlayer& player = tutorial.Player(tutorial.ids[1]);
    player.SetIsPlayingState(false);
    tutorial.Rider(tutorial.ids[1])->movementEnabled = false;
    EXPECT_TRUE(mode.AttemptLateJoin(player));
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(tutorial.Rider(tutorial.ids[1])->movementEnabled);
    player.AssignController(nullptr);
    EXPECT_FALSE(mode.AttemptLateJoin(player));
    mode.SetGameState(S::END);
    EXPECT_FALSE(mode.AttemptLateJoin(tutorial.Player(tutorial.ids[0])));
}

}  // namespace
}  // namespace game::testing
