/*
 * Steps the trick ring by hand at 60 frames a second and reads back its look, its remaining time
 * and its pop events. Progress on a trick refills the remaining time, idle frames use it up, and
 * how much is left decides how landings and finished tricks are shown. The last test covers a
 * separate part, the ring's position relative to camera and rider.
 */
#include "game/rider/tricks/CircleOfTricks.h"

#include <gtest/gtest.h>

namespace game {
namespace {

constexpr float c_frame = 1.0f / 60.0f;

struct Ring {
    TrickConfig backflip;
    PoseConfig indy;
    CircleOfTricks ring;
    int pops = 0;
    // Declared after ring and pops, so both exist when it subscribes and it is destroyed before
    // them. The callback captures this, so a Ring must stay at one address.
    engine::Subscription popSub = ring.OnScalePop.Subscribe([this] { ++pops; });

    Ring() {
        backflip.color = {1.0f, 0.0f, 0.0f, 1.0f};
        indy.color = {1.0f, 1.0f, 0.0f, 1.0f};
    }
    // A trick in progress, then `idleSeconds` with nothing happening.
    void TrickThenIdle(float idleSeconds) {
        ring.Step(c_frame, {&backflip, 0.5f, nullptr, 0.0f, false});
        // The small margin keeps rounding in the summed time from adding a frame: 0.35 s gives 21
        // idle steps and 0.05 s gives 3.
        for (float t = 0.0f; t < idleSeconds - 1e-4f; t += c_frame) {
            ring.Step(c_frame, {});
        }
    }
};

TEST(CircleOfTricksTest, FailOutlineOnlyWhileTheRingIsStillInView) {
    struct Case {
        float idleSeconds;
        bool outline;
    };
    // fadeTime 0.5: after 0.35 s 0.15 s remain (outline), after 0.45 s only 0.05 s (none).
    for (const Case& c : {Case{0.35f, true}, Case{0.45f, false}}) {
        Ring r;
        r.TrickThenIdle(c.idleSeconds);
        r.ring.OnLand(false);
        EXPECT_EQ(r.ring.FailActive(), c.outline) << c.idleSeconds;
        EXPECT_EQ(r.pops, c.outline ? 1 : 0);
        // The look is read after another step, which carries the outline into the colours.
        r.ring.Step(c_frame, {});
        if (c.outline) {
            EXPECT_EQ(r.ring.Look().backgroundColor, r.ring.Settings().failOutlineColor);
            EXPECT_TRUE(r.ring.Look().poseRingShown);
            EXPECT_TRUE(r.ring.Look().groupShown);
        } else {
            EXPECT_EQ(r.ring.Look().backgroundColor, engine::Color::Black());
        }
    }
}

TEST(CircleOfTricksTest, TrickProgressHoldsTheRingAndEndsTheOutline) {
    Ring r;
    r.TrickThenIdle(0.2f);
    r.ring.OnLand(false);
    ASSERT_TRUE(r.ring.FailActive());
    r.ring.Step(c_frame, {&r.backflip, 0.25f, &r.indy, 0.5f, false});
    // New trick progress cancels the outline and refills the time to the full fadeTime.
    EXPECT_FALSE(r.ring.FailActive());
    EXPECT_FLOAT_EQ(r.ring.RemainingTime(), r.ring.Settings().fadeTime);
    EXPECT_TRUE(r.ring.Look().trickRingShown);
    EXPECT_FLOAT_EQ(r.ring.Look().trickFill, 0.25f);
    EXPECT_EQ(r.ring.Look().trickColor, r.backflip.color);

    r.ring.Step(c_frame, {&r.backflip, 0.5f, &r.indy, 0.5f, false});
    EXPECT_EQ(r.ring.Look().backgroundColor, engine::Color::Black());
    EXPECT_EQ(r.ring.Look().poseRingColor, r.indy.color);
    // One frame out of 0.5 s is gone, so alpha is about 0.967 even though the trick is still in
    // progress.
    EXPECT_NEAR(r.ring.Look().groupAlpha, 1.0f - c_frame / 0.5f, 1e-5f);

    // Without a trick the ring fades out and hides.
    for (int i = 0; i < 40; ++i) {
        // 40 frames are about 0.67 s, longer than the 0.5 s fade.
        r.ring.Step(c_frame, {});
    }
    EXPECT_FALSE(r.ring.Look().groupShown);
    EXPECT_FALSE(r.ring.Look().trickRingShown);
    EXPECT_FALSE(r.ring.Look().poseRingShown);
}

TEST(CircleOfTricksTest, TrickSuccessPopsOnlyWithTimeLeft) {
    for (float idle : {0.05f, 0.2f}) {
        Ring r;
        r.TrickThenIdle(idle);
        r.ring.OnTrickSuccess();
        // After 0.05 s idle 0.45 s remain and the ring pops. After 0.2 s only 0.3 s remain and it
        // does not.
        EXPECT_EQ(r.pops, idle < 0.1f ? 1 : 0) << idle;
    }
}

TEST(CircleOfTricksTest, PoseGaugeAndMovementStop) {
    Ring r;
    r.ring.Step(c_frame, {nullptr, 0.0f, &r.indy, 0.6f, false});
    EXPECT_TRUE(r.ring.Look().poseGaugeShown);
    EXPECT_FLOAT_EQ(r.ring.Look().poseGaugeFill, 0.6f);
    // Same pose and progress as before, but the last flag is set, and that alone hides the gauge.
    r.ring.Step(c_frame, {nullptr, 0.0f, &r.indy, 0.6f, true});
    EXPECT_FALSE(r.ring.Look().poseGaugeShown);
    r.ring.Step(c_frame, {nullptr, 0.0f, &r.indy, 0.0f, false});  // box still flying in
    EXPECT_FALSE(r.ring.Look().poseGaugeShown);

    // No idle frames, so the fade time is still full. The ring therefore hides because movement
    // stopped, not because it ran out.
    r.TrickThenIdle(0.0f);
    r.ring.OnMovementStatusChange(false);
    r.ring.Step(c_frame, {});
    EXPECT_FALSE(r.ring.Look().groupShown);
}

TEST(CircleOfTricksTest, RingKeepsItsScreenPlaceAtTheRidersDepth) {
    CircleOfTricks ring;
    ring.SetOffset({0.0f, 1.0f, 0.0f});
    const engine::Vec3 camera{0.0f, 1.0f, 0.0f};
    const engine::Vec3 forward{0.0f, 0.0f, 1.0f};
    // No time passes: only the slide along the camera ray, from depth 10 to depth 20.
    engine::Vec3 moved = ring.Follow({1.0f, 2.0f, 10.0f}, {0.0f, 0.0f, 20.0f}, camera, forward, 0.0f);
    // Without the offset the ring is at (1, 1, 10), which is (1, 0, 10) from the camera. Doubling
    // the depth gives (2, 0, 20), and adding camera and offset gives (2, 2, 20). Scaling with the
    // offset included would give y 3.
    EXPECT_NEAR(moved.x, 2.0f, 1e-4f);
    EXPECT_NEAR(moved.y, 2.0f, 1e-4f);  // camera height, plus the offset
    EXPECT_NEAR(moved.z, 20.0f, 1e-4f);
    // Given time it settles on the rider plus the offset.
    engine::Vec3 p = moved;
    for (int i = 0; i < 120; ++i) {
        p = ring.Follow(p, {0.0f, 0.0f, 20.0f}, camera, forward, c_frame);
    }
    EXPECT_NEAR(glm::length(p - engine::Vec3(0.0f, 1.0f, 20.0f)), 0.0f, 1e-3f);
    // Snap goes straight to the rider plus the offset, with no easing.
    EXPECT_EQ(ring.Snap({5.0f, 0.0f, 0.0f}), engine::Vec3(5.0f, 1.0f, 0.0f));
}

}  // namespace
}  // namespace game
