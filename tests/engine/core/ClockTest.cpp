/*
 * Checks how Clock turns frame lengths into scaled time and into a number of fixed steps of 0.02
 * seconds. BeginFrame returns the steps now due and carries the rest over to later frames. Inside
 * a fixed step the clock answers with fixed time, which moves on when the step ends.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// steps[i] is the count expected from BeginFrame for frames[i].
struct StepCase {
    const char* name;
    float timeScale;
    std::vector<float> frames;
    std::vector<int> steps;
};

TEST(ClockTest, FixedStepsPerFrameFollowTheScaledTime) {
    // At 30 fps the first 33.3 ms give one step and leave 13.3; 46.7 then give two and leave 6.7;
    // 40 give two. A frame of one second would owe 50 steps but is capped at 8, and the backlog is
    // dropped, as the next frame gives just 1. A negative frame counts as zero.
    const std::vector<StepCase> cases = {
        {"60 fps", 1.0f, {1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f}, {0, 1, 1, 1, 1, 1}},
        {"50 fps", 1.0f, {0.02f, 0.02f, 0.02f}, {1, 1, 1}},
        {"30 fps", 1.0f, {1 / 30.f, 1 / 30.f, 1 / 30.f}, {1, 2, 2}},
        {"uneven", 1.0f, {0.005f, 0.005f, 0.011f, 0.05f, 0.0f}, {0, 0, 1, 2, 0}},
        {"hitch capped", 1.0f, {1.0f, 0.02f}, {8, 1}},
        {"double speed", 2.0f, {0.02f, 0.02f}, {2, 2}},
        {"paused", 0.0f, {0.1f, 0.1f}, {0, 0}},
        {"bad input", 1.0f, {-1.0f, 0.02f}, {0, 1}},
    };
    for (const StepCase& c : cases) {
        Clock clock;
        clock.SetTimeScale(c.timeScale);
        std::vector<int> steps;
        for (float dt : c.frames) {
            steps.push_back(clock.BeginFrame(dt));
        }
        EXPECT_EQ(steps, c.steps) << c.name;
    }
}

TEST(ClockTest, KeepsScaledAndUnscaledTimes) {
    Clock clock;
    clock.BeginFrame(0.1f);
    clock.SetTimeScale(0.5f);
    // The new scale applies from this frame on: 0.1 + 0.05 = 0.15 scaled, against 0.2 real.
    clock.BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(clock.Time(), 0.15, 1e-6);
    EXPECT_NEAR(clock.RealTime(), 0.2, 1e-6);
    EXPECT_EQ(clock.FrameCount(), 2u);
    // A negative scale is clamped to 0, so time cannot run backwards.
    clock.SetTimeScale(-3.0f);
    EXPECT_EQ(clock.TimeScale(), 0.0f);

    // During a fixed step the step's own time is answered.
    clock.BeginFixedStep();
    EXPECT_TRUE(clock.InFixedStep());
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.02f);
    EXPECT_DOUBLE_EQ(clock.Time(), 0.0);
    clock.EndFixedStep();
    EXPECT_NEAR(clock.FixedTime(), 0.02, 1e-9);
}

TEST(ClockTest, ASixHundredFrameRunIsTenSecondsWithFiveHundredSteps) {
    Clock clock;
    int steps = 0;
    for (int i = 0; i < 600; ++i) {
        steps += clock.BeginFrame(1.0f / 60.0f);
    }
    // 10 seconds / 0.02 = 500; rounding over 600 frames must neither lose nor add a step.
    EXPECT_EQ(steps, 500);
    EXPECT_NEAR(clock.Time(), 10.0, 1e-5);
}

}  // namespace
}  // namespace engine
