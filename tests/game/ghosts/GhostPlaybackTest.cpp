/*
 * Tests ghost playback from a recording down to what a rider and its presenters are told.
 * Hand-made recordings run through GhostPlayback in fixed steps, and each returned Step shows
 * which sample was applied, where the ghost is and whether the run has ended. Turning a sample
 * into rider state is tested apart from this, on a fake rider, as are the cues read from two
 * neighbouring samples and the timing of the fade. GhostPlayback is given a pointer to the
 * recording, so the GhostData has to outlive it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ghosts/GhostFade.h"
#include "game/ghosts/GhostPlayback.h"
#include "game/ghosts/GhostSampleApply.h"
#include "game/ghosts/GhostSampleCues.h"

namespace game {
namespace {

// An interval and a step that add up exactly, so advances fall on known steps.
constexpr float c_rate = 0.25f;
// Both values are powers of two, so floats hold them and their sums without rounding. With a step
// such as 0.05 the summed time could miss a sample boundary, and the step numbers expected below
// could shift by one.
constexpr float c_step = 0.0625f;  // four steps per sample

// Sample i lies at (0, -i, 4i), so from one sample to the next the ghost drops 1 unit and moves 4
// along Z. The expected positions and speeds in the tests are worked out from this spacing and
// change with it.
GhostData Straight(int samples, uint16_t flags = GhostData::c_grounded) {
    GhostData data(c_rate);
    for (int i = 0; i < samples; ++i) {
        GhostData::Snapshot s;
        s.inputField = flags;
        s.trickId = static_cast<uint8_t>(i);  // marks which sample was applied
        s.SetPosVector({0.0f, -static_cast<float>(i), 4.0f * static_cast<float>(i)});
        data.recordedData.push_back(s);
    }
    return data;
}

TEST(GhostPlayback, RecordingsOfThreeSamplesOrFewerDoNotPlay) {
    for (int samples : {0, 3, 4}) {
        const GhostData data = Straight(samples);
        GhostPlayback playback(&data);
        EXPECT_EQ(playback.Play(), samples == 4) << samples;
    }
    GhostPlayback none;
    EXPECT_FALSE(none.Play());
}

TEST(GhostPlayback, AppliesEachSampleOneIntervalLateAndStopsAtCountMinusTwo) {
    const GhostData data = Straight(10);
    GhostPlayback playback(&data);
    ASSERT_TRUE(playback.Play());
    EXPECT_FALSE(playback.Play()) << "already playing";

    std::vector<std::pair<int, int>> appliedAtStep;  // (sample, step)
    int finishedAt = -1;
    // The cap of 60 steps keeps a playback that does not finish from hanging the test; finishedAt
    // then stays -1 and fails the check below.
    for (int step = 1; step <= 60 && finishedAt < 0; ++step) {
        const GhostPlayback::Step result = playback.FixedStep(c_step, engine::Vec3(0.0f));
        if (result.applied != nullptr) {
            appliedAtStep.emplace_back(result.applied->trickId, step);
        }
        if (result.finished) {
            finishedAt = step;
        }
    }
    // Sample i is applied on step 4 * (i + 1): sample 0 on step 4, sample 7 on step 32. The run
    // ends one interval later, on step 36, and samples 8 and 9 are not applied. This is an ASSERT
    // because the loop below indexes eight entries.
    ASSERT_EQ(appliedAtStep.size(), 8u) << "samples 0 to 7";
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(appliedAtStep[static_cast<size_t>(i)], std::make_pair(i, 4 * (i + 1)));
    }
    EXPECT_EQ(finishedAt, 36) << "the advance after sample 7";
    EXPECT_FALSE(playback.IsReplaying());
    EXPECT_EQ(playback.PlaybackTime(), 0.0);
}

TEST(GhostPlayback, GlidesBetweenSamplesAndMotionFollowsTheStep) {
    const GhostData data = Straight(6);
    GhostPlayback playback(&data);
    // 1 / 0.0625 is 16, and 16 times the step is 1, a whole blend in each step. At a lower speed
    // the ghost would trail the aimed point and miss the positions below.
    playback.animTurnValueLerpSpeed = 1.0f / c_step;  // follow the aimed point exactly
    ASSERT_TRUE(playback.Play());
    // Half way into the first interval the aimed point is half way from sample 0 to 1.
    playback.FixedStep(c_step, engine::Vec3(0.0f));
    const GhostPlayback::Step half = playback.FixedStep(c_step, engine::Vec3(0.0f));
    EXPECT_FALSE(half.warp);
    EXPECT_NEAR(half.position.z, 2.0f, 1e-5f);
    EXPECT_NEAR(half.position.y, -0.5f, 1e-5f);

    playback.FixedStep(c_step, engine::Vec3(0.0f));
    // The fourth step completes the interval and reports the motion over it: -1 / 0.25 = -4
    // vertically and 4 / 0.25 = 16 along Z. The drop is kept out of horizontalPush, whose y is
    // exactly zero.
    const GhostPlayback::Step advance = playback.FixedStep(c_step, engine::Vec3(0.0f));
    ASSERT_NE(advance.applied, nullptr);
    EXPECT_NEAR(advance.verticalVelocity, -1.0f / c_rate, 1e-4f);
    EXPECT_NEAR(advance.horizontalPush.z, 4.0f / c_rate, 1e-4f);
    EXPECT_EQ(advance.horizontalPush.y, 0.0f);
}

TEST(GhostPlayback, LongJumpsWhileMovementIsDisabledWarpOtherwiseGlide) {
    struct Case {
        uint16_t flags;
        bool warp;
    };
    // Both cases have the same gap of 30 units, over the limit of 20, so the flag alone decides.
    // With it the first step lands on sample 1 at once; without it the ghost is still short of 30.
    for (const Case& c : {Case{GhostData::c_movementDisabled, true}, Case{0, false}}) {
        GhostData data = Straight(5, c.flags);
        data.recordedData[1].posZ = 30.0f;  // 30 units from sample 0
        GhostPlayback playback(&data);
        playback.maxNonMovementWarpDistance = 20.0f;
        ASSERT_TRUE(playback.Play());
        const GhostPlayback::Step step = playback.FixedStep(c_step, engine::Vec3(0.0f));
        EXPECT_EQ(step.warp, c.warp);
        if (c.warp) {
            EXPECT_EQ(step.position.z, 30.0f);
        } else {
            EXPECT_LT(step.position.z, 30.0f);
        }
    }
}

TEST(GhostPlayback, HeadingSnapsOnlyWhenTheGroundFlagChanges) {
    GhostData data = Straight(5);
    for (auto& s : data.recordedData) {
        s.SetRotDegrees(90.0f);
    }
    data.recordedData[1].inputField = 0;  // airborne in the next sample
    GhostPlayback playback(&data);
    ASSERT_TRUE(playback.Play());
    const GhostPlayback::Step snap = playback.FixedStep(c_step, engine::Vec3(0.0f));
    EXPECT_TRUE(snap.snapHeading);
    EXPECT_NEAR(glm::angle(snap.rotation * glm::inverse(data.recordedData[1].GetRot())), 0.0f, 1e-3f);

    // The first playback has already stepped, so a new one starts on the edited recording. Samples
    // 0 and 1 are now both grounded and the heading only eases round: after one step more than 0.1
    // radians, about 6 degrees, are left to turn.
    data.recordedData[1].inputField = GhostData::c_grounded;
    GhostPlayback glide(&data);
    ASSERT_TRUE(glide.Play());
    const GhostPlayback::Step turn = glide.FixedStep(c_step, engine::Vec3(0.0f));
    EXPECT_FALSE(turn.snapHeading);
    EXPECT_GT(glm::angle(turn.rotation * glm::inverse(data.recordedData[1].GetRot())), 0.1f);
}

// Records what a ghost rider is told.
struct FakeGhostRider {
    std::vector<std::string> calls;
    float turn = 0.0f;
    bool seated = false;
    bool visible = false;
    bool charged = false;
    int fell = 0;
    void SetIsGoofy(bool) { calls.push_back("goofy"); }
    void SetIsRailing(bool) { calls.push_back("railing"); }
    void SetIsGrounded(bool) { calls.push_back("grounded"); }
    void SetJumpInput(bool) {}
    void SetTrickInput(bool) {}
    void SetBoostInput(bool) {}
    void SetTurnInput(float value) { turn = value; }
    bool Seated() const { return seated; }
    void SetSeated(bool value) { seated = value; }
    void FallAndTumble() { ++fell; }
    void SetHasFailedLanding(bool) {}
    void SetCurrentPose(const int*) {}
    void SetCurrentTrick(const int*) {}
    void SetVisibility(bool value) { visible = value; }
    void SetGhostCharged() { charged = true; }
};

// Serves as both the pose and the trick catalogue and finds nothing for an id, so ApplyGhostSample
// has to cope with null results.
struct NoCatalogue {
    const int* GetPoseFromId(uint8_t) const { return nullptr; }
    const int* GetTrickFromId(uint8_t) const { return nullptr; }
};

TEST(GhostSampleApply, FlagsBecomeRiderState) {
    struct Case {
        uint16_t flags;
        bool wasSeated;
        float turn;
        bool seated, visible, lapEnded, charged;
        int fell;
    };
    using G = GhostData;
    // Left and right together cancel to a turn of 0. The end of a lap comes from a change, not
    // from a flag: the rider was seated and the sample is not, so only the case with wasSeated
    // true expects it.
    const Case cases[] = {
        {G::c_inputRight, false, 1.0f, false, true, false, false, 0},  // a recorded 0.3 plays as full right
        {G::c_inputLeft, false, -1.0f, false, true, false, false, 0},
        {G::c_inputLeft | G::c_inputRight, false, 0.0f, false, true, false, false, 0},
        {G::c_seated, false, 0.0f, true, false, false, false, 0},  // entering a seat fades out
        {G::c_seated | G::c_movementDisabled, false, 0.0f, true, false, false, false, 0},
        {0, true, 0.0f, false, true, true, false, 0},  // leaving the seat ends a lap
        {G::c_failing | G::c_hasBonus, false, 0.0f, false, true, false, true, 1},
    };
    for (const Case& c : cases) {
        FakeGhostRider rider;
        rider.seated = c.wasSeated;
        rider.visible = c.wasSeated;  // stays unless the sample moves
        GhostData::Snapshot sample;
        sample.inputField = c.flags;
        const GhostSampleOutcome outcome = ApplyGhostSample(rider, sample, NoCatalogue{}, NoCatalogue{});
        EXPECT_EQ(rider.turn, c.turn) << c.flags;
        EXPECT_EQ(rider.seated, c.seated) << c.flags;
        if (!(c.flags & G::c_movementDisabled)) {
            EXPECT_EQ(rider.visible, c.visible) << c.flags;
        } else {
            EXPECT_FALSE(rider.visible) << "a disabled sample leaves the fade alone";
        }
        EXPECT_EQ(outcome.lapEnded, c.lapEnded) << c.flags;
        EXPECT_EQ(rider.charged, c.charged) << c.flags;
        EXPECT_EQ(rider.fell, c.fell) << c.flags;
        // Comparing the whole list also fixes the order and the count: each of the three is set
        // once, railing before grounded.
        EXPECT_EQ(rider.calls, (std::vector<std::string>{"goofy", "railing", "grounded"}));
    }
}

// What a ghost's presenters are shown between two samples: the rider's jumps and landings are
// not recorded, the flags tell them.
TEST(GhostSampleCues, JumpsTouchdownsAndFallsFromTheFlags) {
    using G = GhostData;
    constexpr uint16_t held = G::c_inputJump | G::c_inputBoost;
    struct Case {
        const char* what;
        uint16_t previous, current;
        bool jump, landed, fell;
    };
    // A jump needs the ground flag to go and the jump button to be released between the same two
    // samples, without the rider ending up in a seat. Keeping the button held, or not having held
    // it, gives no jump. A landing needs the ground flag to appear without the failing flag; with
    // it the cue is a fall instead. Failing in both samples gives no cue, as the fall was told
    // before.
    const Case cases[] = {
        {"the jump button let go as the board leaves the snow", G::c_grounded | held, 0, true, false, false},
        {"off a rail", G::c_grounded | G::c_isRailing | held, 0, true, false, false},
        {"rolling off a crest, the button held", G::c_grounded | held, held, false, false, false},
        {"leaving the snow without the button", G::c_grounded, 0, false, false, false},
        {"taken off the snow by a lift", G::c_grounded | held, G::c_seated | G::c_movementDisabled, false,
         false, false},
        {"a touchdown", 0, G::c_grounded, false, true, false},
        {"onto a rail", 0, G::c_grounded | G::c_isRailing, false, true, false},
        {"a touchdown that throws the rider", 0, G::c_grounded | G::c_failing, false, false, true},
        {"riding on", G::c_grounded, G::c_grounded, false, false, false},
        {"lying after the fall", G::c_grounded | G::c_failing, G::c_grounded | G::c_failing, false, false,
         false},
    };
    for (const Case& c : cases) {
        G::Snapshot previous, current;
        previous.inputField = c.previous;
        current.inputField = c.current;
        const GhostSampleCues cues = GhostSampleCues::Between(previous, current);
        EXPECT_EQ(cues.jump, c.jump) << c.what;
        EXPECT_EQ(cues.landed, c.landed) << c.what;
        EXPECT_EQ(cues.fell, c.fell) << c.what;
    }
}

TEST(GhostFade, FullFadeTakesTheFadeTimeEachWay) {
    GhostFade fade;
    EXPECT_EQ(fade.Value(), -1.0f);
    EXPECT_FALSE(fade.SetVisible(false)) << "hidden already";
    ASSERT_TRUE(fade.SetVisible(true));
    int frames = 0;
    // 0.56 / 0.01 makes 56 steps, and Running stays true until one more step closes the fade.
    // Summing 0.01 in floats can tip the count by a frame, hence the tolerance of 1.
    while (fade.Running() && frames < 1000) {
        fade.Step(0.01f);
        ++frames;
    }
    EXPECT_EQ(fade.Value(), 1.0f);
    EXPECT_NEAR(frames, 57, 1) << "0.56 s of 0.01 s frames, then the closing frame";

    // Half of 0.56 s takes the value from 1 to 0.5, the second half to 0, and the short last step
    // closes the fade. A ghost that has faded out rests at 0, unlike a new one, which starts at
    // -1.
    ASSERT_TRUE(fade.SetVisible(false));
    fade.Step(0.28f);
    EXPECT_NEAR(fade.Value(), 0.5f, 1e-5f);
    fade.Step(0.28f);
    fade.Step(0.01f);
    EXPECT_EQ(fade.Value(), 0.0f);
    EXPECT_FALSE(fade.Running());
}

}  // namespace
}  // namespace game
