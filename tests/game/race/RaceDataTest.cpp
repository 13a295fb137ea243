#include <gtest/gtest.h>

#include <limits>

#include "game/core/RaceData.h"

namespace game {
namespace {

TEST(RaceData, LapsAccumulateAndTheRunningLapIsAlwaysLast) {
    RaceData race;
    ASSERT_EQ(race.LapTimes(), (std::vector<float>{0.0f}));
    race.AddDeltaTime(10.0f);
    std::vector<float> started;
    auto sub = race.OnLapStarted.Subscribe([&](float ended) { started.push_back(ended); });
    race.StartNewLap();
    race.AddDeltaTime(8.0f);
    EXPECT_EQ(race.GetLapsCount(), 1);
    EXPECT_EQ(race.LapTimes(), (std::vector<float>{10.0f, 8.0f}));
    EXPECT_FLOAT_EQ(race.GetCurrentLapTime(), 8.0f);
    EXPECT_FLOAT_EQ(race.GetTotalRaceTime(true), 18.0f);
    EXPECT_FLOAT_EQ(race.GetTotalRaceTime(false), 10.0f);
    EXPECT_EQ(started, (std::vector<float>{10.0f}));
    // A reset lap starts again from 0 but the total keeps what was ridden.
    race.ResetLap();
    EXPECT_FLOAT_EQ(race.GetCurrentLapTime(), 0.0f);
    EXPECT_FLOAT_EQ(race.GetTotalRaceTime(true), 18.0f);
}

TEST(RaceData, TheFinishedTimeStaysWhileTheClockRunsOn) {
    RaceData race;
    for (float lap : {30.0f, 25.0f, 27.5f}) {
        race.AddDeltaTime(lap);
        race.StartNewLap();  // the last one is the mode's finish
    }
    const float finished = race.GetTotalRaceTime(false);
    EXPECT_FLOAT_EQ(finished, 82.5f);
    for (int i = 0; i < 120; ++i) {
        race.AddDeltaTime(1.0f / 60.0f);
    }
    EXPECT_FLOAT_EQ(race.GetTotalRaceTime(false), finished);
}

TEST(RaceData, BestLapSkipsTheRunningLapAndZeroLaps) {
    struct Case {
        std::vector<float> laps;  // the last is the running lap
        float best;
        int index;
    };
    const float none = std::numeric_limits<float>::max();
    const Case cases[] = {
        {{12.0f}, none, -1},                      // only the running lap
        {{30.0f, 25.0f, 5.0f}, 25.0f, 1},         // the short running lap is not looked at
        {{0.0f, 40.0f, 1.0f}, 40.0f, 1},          // a zero lap does not count
        {{20.0f, 20.0f, 30.0f, 2.0f}, 20.0f, 0},  // the first on equality
    };
    for (const Case& c : cases) {
        RaceData race;
        for (size_t i = 0; i < c.laps.size(); ++i) {
            race.AddDeltaTime(c.laps[i]);
            if (i + 1 < c.laps.size()) {
                race.StartNewLap();
            }
        }
        int index = 7;
        EXPECT_EQ(race.GetBestLapTime(index, false), c.best);
        EXPECT_EQ(index, c.index);
    }
}

TEST(RaceData, CompletionFiresOnceAndResetAllStartsOver) {
    RaceData race;
    int completed = 0;
    int resets = 0;
    int laps = 0;
    auto a = race.OnRaceCompleted.Subscribe([&] { ++completed; });
    auto b = race.OnDataReset.Subscribe([&] { ++resets; });
    auto c = race.OnLapStarted.Subscribe([&](float) { ++laps; });
    EXPECT_EQ(race.GetCheckpointTime(3), -1.0f);
    race.SetCheckpointTime(3, 4.5f);
    race.SetCheckpointTime(3, 5.5f);
    EXPECT_EQ(race.GetCheckpointTime(3), 5.5f);
    race.SetRaceCompleted(true);
    race.SetRaceCompleted(true);
    race.SetRaceCompleted(false);  // only a reset takes a finish back
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(race.RaceCompleted());

    race.AddDeltaTime(3.0f);
    race.StartNewLap();
    race.ResetAll();
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(race.RaceCompleted());
    EXPECT_EQ(race.LapTimes(), (std::vector<float>{0.0f}));
    EXPECT_EQ(race.GetLapsCount(), 0);
    EXPECT_EQ(race.GetTotalRaceTime(true), 0.0f);
    EXPECT_EQ(race.GetCheckpointTime(3), -1.0f);
    // Lap subscribers belong to one race.
    race.StartNewLap();
    EXPECT_EQ(laps, 1);
}

}  // namespace
}  // namespace game
