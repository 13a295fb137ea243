/*
 * Steps a bare runtime at 60 frames a second and reads back the scale, image state or phase that
 * the UI animation helpers produce. A test that needs a runtime builds its own AnimFixture, so no
 * clock or scene carries over to the next. The helpers are configured through their public fields
 * first, and after that time moves only through Frames. The phase step and the range mapping are
 * also checked directly from tables of inputs, which takes no ticking.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiImage.h"
#include "game/ui/anim/RangeCurve.h"
#include "game/ui/anim/ScaleCurveAnimation.h"
#include "game/ui/anim/UIGraphicBlinker.h"
#include "game/ui/anim/WobbleHelper.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct AnimFixture {
    engine::Runtime runtime;
    // Bound to an object inside runtime, so runtime has to stay declared above it: members are
    // initialised in that order.
    engine::GameObject& object = runtime.Scenes().ActiveScene().CreateObject("Pop");
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime.Tick(kFrame);
        }
    }
};

TEST(ScaleCurveAnimation, FollowsItsCurveOnRealTimeEvenWhilePaused) {
    AnimFixture f;
    // With scaled time standing still, any progress seen below must come from real time.
    f.runtime.GetClock().SetTimeScale(0.0f);
    auto* pop = f.object.AddComponent<ScaleCurveAnimation>();
    pop->playWhenEnabled = false;
    pop->time = 0.5f;
    pop->scaleScale = {2.0f, 2.0f, 2.0f};
    pop->scaleCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    pop->Play();
    struct Row {
        int frames;  // since the last row
        float scale;
    };
    // 2 × curve(t / 0.5): linear from 0 to 2, held at 2 after the end.
    for (const Row& row : {Row{15, 1.0f}, Row{6, 1.4f}, Row{9, 2.0f}, Row{10, 2.0f}}) {
        // Frames add up over the rows: 15 frames are 0.25 s, half of 0.5 s, so the scale is 2 ×
        // 0.5 = 1.0; at 21 frames it is 2 × 0.7 = 1.4. One frame moves the scale by about 0.067,
        // so the 0.02 tolerance catches a slip of a single frame.
        f.Frames(row.frames);
        EXPECT_NEAR(f.object.GetTransform().LocalScale().x, row.scale, 0.02f) << row.frames;
    }
    EXPECT_FALSE(pop->IsPlaying());
}

TEST(ScaleCurveAnimation, ARestartBeginsAgainAndCompletesOnceAndACurveEndingAtZeroLeavesItHidden) {
    AnimFixture f;
    auto* pop = f.object.AddComponent<ScaleCurveAnimation>();
    pop->playWhenEnabled = false;
    pop->time = 0.25f;
    pop->scaleCurve = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    int completed = 0, ended = 0;
    auto sub = pop->OnCompleted.Subscribe([&] { ++completed; });
    pop->OnEndEvent = [&] { ++ended; };
    pop->Play();
    f.Frames(10);
    pop->Play();  // from t = 0 again
    // No frame has run since Play, so the start value must be applied inside Play itself.
    EXPECT_NEAR(f.object.GetTransform().LocalScale().x, 1.0f, 1e-4f);
    f.Frames(10);
    // 20 frames (0.33 s) have passed since the first Play, longer than the 0.25 s run. A count of
    // 0 shows that the restart dropped the first run instead of letting it finish alongside.
    EXPECT_EQ(completed, 0);
    f.Frames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(f.object.GetTransform().LocalScale(), engine::Vec3(0.0f));
}

TEST(ScaleCurveAnimation, PlayedOnAHostItKeepsRunningWhileItsOwnObjectIsInactive) {
    AnimFixture f;
    engine::GameObject& host = f.runtime.Scenes().ActiveScene().CreateObject("Host");
    auto* hostComponent = host.AddComponent<engine::UiImage>();
    auto* pop = f.object.AddComponent<ScaleCurveAnimation>();
    pop->playWhenEnabled = false;
    pop->time = 0.2f;
    pop->scaleCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 3.0f);
    pop->PlayOnBehaviour(hostComponent);
    // The object goes inactive only after the start; the host stays active and keeps the animation
    // advancing. The 20 frames outlast the 0.2 s run, so the end value 3 is expected.
    f.object.SetActive(false);
    f.Frames(20);
    EXPECT_NEAR(f.object.GetTransform().LocalScale().x, 3.0f, 1e-4f);
}

TEST(UIGraphicBlinker, FlipsEveryIntervalAndStopsFlippingWhenDisabled) {
    AnimFixture f;
    auto* image = f.object.AddComponent<engine::UiImage>();
    auto* blinker = f.object.AddComponent<UIGraphicBlinker>();
    blinker->autostart = false;
    blinker->graphic = image;
    blinker->blinkInterval = 0.5f;
    blinker->Play();
    // Checked in the middle of each interval of 30 frames.
    f.Frames(15);
    // The samples fall at frames 15, 45, 75 and 105, far from the flips, so a flip landing a frame
    // early or late does not matter. The loop ends at frame 135, in a visible interval.
    for (bool expected : {true, false, true, false}) {
        EXPECT_EQ(image->Enabled(), expected);
        f.Frames(30);
    }
    f.Frames(30);  // 165 frames: hidden
    ASSERT_FALSE(image->Enabled());
    blinker->SetEnabled(false);
    f.Frames(120);
    EXPECT_FALSE(image->Enabled());  // left as it was until Stop or Play
    blinker->Stop();
    EXPECT_TRUE(image->Enabled());
}

TEST(WobbleHelper, PhaseAdvancesByTheFrameTimeTimesTheFrequencyAndWraps) {
    struct Row {
        float phase, dt, frequency, expected;
    };
    for (const Row& r : {Row{0.0f, 0.5f, 1.0f, 0.5f}, Row{359.9f, 0.2f, 1.0f, 0.1f},
                         Row{10.0f, 1.0f, 2.0f, 22.0f}, Row{0.0f, 0.25f, 0.0f, 0.0f}}) {
        // The frequency multiplies the sum of old phase and frame time: (10 + 1) × 2 = 22. A
        // result past 360 wraps, so 359.9 + 0.2 comes back as 0.1, and a frequency of 0 gives 0.
        EXPECT_NEAR(WobbleHelper::AdvancePhase(r.phase, r.dt, r.frequency), r.expected, 1e-3f) << r.phase;
    }
    AnimFixture f;
    auto* wobble = f.object.AddComponent<WobbleHelper>();
    wobble->xAmplitude = 10.0f;
    f.Frames(30);
    EXPECT_NEAR(wobble->PhaseX(), 0.5f, 1e-3f);
    EXPECT_NEAR(wobble->XRot(), std::sin(0.5f) * 10.0f, 1e-3f);
    EXPECT_EQ(wobble->YRot(), 0.0f);  // no amplitude: its phase never moves
}

TEST(RangeCurve, ReadsTheCurveOverItsRangeAndStepsOnAnEmptyOne) {
    struct Row {
        float min, max, value, expected;
    };
    // Inside a range the value is scaled first: 3 in 2..4 gives (3 - 2) / (4 - 2) = 0.5. The 3..3
    // and reversed 5..1 rows expect a step at max instead, so 2.9 gives 0 while 3 gives 1, and 4
    // in 5..1 gives 1.
    for (const Row& r : {Row{0, 10, 5, 0.5f}, Row{2, 4, 3, 0.5f}, Row{2, 4, 4, 1.0f}, Row{3, 3, 3, 1.0f},
                         Row{3, 3, 2.9f, 0.0f}, Row{5, 1, 4, 1.0f}}) {
        RangeCurve curve;
        curve.min = r.min;
        curve.max = r.max;
        EXPECT_FLOAT_EQ(curve.GetValue(r.value), r.expected) << r.min << ".." << r.max << " at " << r.value;
    }
}

}  // namespace
}  // namespace game
