#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/race/RaceRig.h"

namespace game::testing {
namespace {

using S = GameStates;

// The road of one race driven by phones only: the track choice, the lobby, the
// load, the race, the finishes, the results and the master's restart.
TEST(SingleRaceRoad, PhonesRaceTwoRidersToTheResultsAndRestart) {
    RaceRig race;
    GameRig& rig = race.rig;
    const std::vector<int> ids = race.OpenMapChoice(2);
    rig.states.clear();
    rig.Tap(ids[0], "button_mapChangeLeft");  // the beginners' track (2) to track 1, locked
    rig.Tap(ids[0], "button_mapChangeLeft");  // to track 0
    ASSERT_EQ(race.Mode()->CurrentlySelectedMapIdx(), 0);
    race.RaceFromMapChoice();
    ASSERT_EQ(race.State(), S::GAME);
    const std::vector<S> road = {S::SETUP_CHARACTERS, S::LOAD, S::INTRO, S::INIT, S::GAME};
    EXPECT_EQ(rig.states, road);

    // Both riders stand on distinct spawn points, frozen until GAME, cameras on in INIT.
    std::vector<int> slots;
    for (int id : ids) {
        FakeRider* rider = race.Rider(id);
        ASSERT_NE(rider, nullptr);
        EXPECT_TRUE(rider->movementEnabled);
        EXPECT_TRUE(rider->camerasOn);
        slots.push_back(rider->slot);
    }
    EXPECT_NE(slots[0], slots[1]);
    EXPECT_EQ(race.Rider(ids[0])->viewSlot + race.Rider(ids[1])->viewSlot, 1);

    // The live standings: the rider nearer the finish leads.
    race.Rider(ids[1])->GetTransform().SetPosition({0.0f, 0.0f, 60.0f});
    rig.Frames(2);
    EXPECT_EQ(race.Mode()->GetPlayerPlacement(race.Rider(ids[1])), 1);
    EXPECT_EQ(race.Mode()->GetPlayerPlacement(race.Rider(ids[0])), 2);

    std::vector<nlohmann::json> reports;
    auto resultsSub = race.Mode()->OnRaceResults.Subscribe(
        [&](const RaceResults& results) { reports.push_back(results.ToJson()); });
    rig.Seconds(30);
    for (int id : {ids[1], ids[0]}) {
        for (int lap = 0; lap < 3; ++lap) {
            race.Cross(id);
        }
        rig.Seconds(2);
    }
    rig.Seconds(1.25 + 3.5);  // results, then the boards
    EXPECT_EQ(rig.states.back(), S::END);
    EXPECT_EQ(race.Mode()->GetPlayerPlacement(race.Rider(ids[1])), 1);
    ASSERT_EQ(reports.size(), 1u);
    const nlohmann::json& report = reports[0];
    EXPECT_EQ(report["mode"], "single_race_mode");
    EXPECT_EQ(report["track"], "open");
    EXPECT_EQ(report["laps"], 3);
    ASSERT_EQ(report["results"].size(), 2u);
    EXPECT_EQ(report["results"][0]["nickname"], "P1");
    EXPECT_EQ(report["results"][1]["placement"], 2);
    EXPECT_LT(report["results"][0]["time"].get<float>(), report["results"][1]["time"].get<float>());
    EXPECT_EQ(report["results"][1]["laps"], 3);
    EXPECT_EQ(report["records"], (nlohmann::json{"P1", "P0"}));
    EXPECT_EQ(report["unlocked"], (nlohmann::json{"locked", "locked"}));  // both beat 100 s on "open"

    rig.Tap(ids[0], "button_restart");
    rig.Seconds(3.0 + 2.0);  // the prizes scene loads (3 s at least), each winner's stage shows the track won
    EXPECT_EQ(race.State(), S::PRIZES);
    for (int id : ids) {
        rig.Tap(id, "button_restart");  // past the one prize: the stage ends
    }
    rig.Seconds(6);
    ASSERT_NE(race.Mode(), nullptr);
    EXPECT_EQ(race.State(), S::SETUP_MAP);
    EXPECT_TRUE(std::find(rig.states.begin(), rig.states.end(), S::RESET) != rig.states.end());
    EXPECT_EQ(rig.Player(ids[0]).RaceData().GetLapsCount(), 0);  // the race data starts over at home
}

}  // namespace
}  // namespace game::testing
