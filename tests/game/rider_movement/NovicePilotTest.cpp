#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/boot/pilot/NovicePilot.h"
#include "game/race/track/CenterLine.h"
#include "game/race/track/TrackBuilder.h"
#include "game/rider/PlayerController.h"
#include "game/rider/movement/RiderInput.h"
#include "game/rider/movement/RiderRig.h"
#include "tests/game/rider_movement/RiderFixture.h"
#include "tests/game/rider_movement/TestSlopes.h"

namespace game::test {
namespace {

constexpr float c_frame = 1.0f / 60.0f;

// One frame of what the novice did and saw.
struct Frame {
    float t = 0.0f;
    float turn = 0.0f;
    bool jump = false;
    bool trick = false;
    float gap = 0.0f;  // metres from the middle of the run (its lane here)
    float distance = 0.0f;
    float speed = 0.0f;
};

std::vector<Frame> RideDown(std::uint64_t seed) {
    const TrackDescription description = BendingSlope();
    engine::Runtime runtime;
    engine::Scene& scene = runtime.Scenes().ActiveScene();
    const BuiltTrack& track = TrackBuilder::Build(description, scene);
    const TrackFrame start = track.line->At(6.0f);
    PlayerController& rider =
        RiderRig::Create(scene, ShippedTuning(), start.Across(0.0f, 0.5f), start.Rotation());
    NovicePilot pilot(track.line, track.description, 1, seed);
    std::vector<Frame> frames;
    float distance = -1.0f;
    for (int i = 0; i < 60 * 40; ++i) {
        pilot.Look(rider, c_frame);
        FeedRiderInput(rider, pilot);
        runtime.Tick(c_frame);
        distance = track.line->Closest(rider.GetTransform().Position(), distance);
        const TrackFrame here = track.line->At(distance);
        frames.push_back({static_cast<float>(i) * c_frame, pilot.GetHorizontalInput(), pilot.GetJumpInput(),
                          pilot.GetTrickInput(),
                          glm::dot(rider.GetTransform().Position() - here.position, here.right), distance,
                          rider.GetAbsoluteHorizontalSpeedValue()});
        if (distance >= description.finish.at) {
            break;
        }
    }
    return frames;
}

// Down a bending slope a novice taps its way along the middle: short taps, each only after it has been
// more than 3 m off for a reaction time, a jump let go near the lip, no tricks, and it gets down.
TEST(NovicePilotTest, TapsLateAndShortJumpsNearTheLipAndNeverTricks) {
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const std::vector<Frame> frames = RideDown(seed);
        ASSERT_FALSE(frames.empty());
        EXPECT_GE(frames.back().distance, BendingSlope().finish.at) << "the novice did not get down";
        EXPECT_TRUE(std::none_of(frames.begin(), frames.end(), [](const Frame& f) { return f.trick; }));
        const int reactionFrames = static_cast<int>(NovicePilot::c_reactionTime / c_frame);
        int taps = 0;
        for (std::size_t i = 1; i < frames.size(); ++i) {
            if (frames[i].turn == 0.0f || frames[i - 1].turn == frames[i].turn) {
                continue;
            }
            ++taps;
            std::size_t end = i;
            while (end < frames.size() && frames[end].turn == frames[i].turn) {
                ++end;
            }
            const float length = static_cast<float>(end - i) * c_frame;
            EXPECT_GE(length, NovicePilot::c_shortestTap - 1.5f * c_frame) << "tap at " << frames[i].t;
            EXPECT_LE(length, NovicePilot::c_longestTap + 1.5f * c_frame) << "tap at " << frames[i].t;
            // What it reacts to is a reaction time old (give or take a frame).
            const std::size_t seen = i > static_cast<std::size_t>(reactionFrames) ? i - reactionFrames : 0;
            const float gap =
                std::max(std::abs(frames[seen].gap), std::abs(frames[seen > 0 ? seen - 1 : 0].gap));
            EXPECT_GT(gap, NovicePilot::c_offLane) << "tap at " << frames[i].t << " while near the lane";
        }
        EXPECT_GT(taps, 0) << "the bend should make it steer";
        // The jump button is let go near the moment the rider reaches the lip.
        const float lip = 208.0f;
        const auto atLip =
            std::find_if(frames.begin(), frames.end(), [lip](const Frame& f) { return f.distance >= lip; });
        ASSERT_NE(atLip, frames.end());
        const auto held = std::find_if(frames.begin(), frames.end(), [](const Frame& f) { return f.jump; });
        ASSERT_NE(held, frames.end()) << "no jump at the kicker";
        const auto release = std::find_if(held, frames.end(), [](const Frame& f) { return !f.jump; });
        ASSERT_NE(release, frames.end());
        EXPECT_LE(std::abs(release->t - atLip->t), NovicePilot::c_jumpTimingError + 3.0f * c_frame);
        EXPECT_TRUE(std::none_of(release, frames.end(), [](const Frame& f) { return f.jump; }))
            << "one jump at the one kicker";
    }
}

// The same seed rides the same way; the timing errors and tap lengths come from it.
TEST(NovicePilotTest, SameSeedSameRide) {
    const std::vector<Frame> a = RideDown(7);
    const std::vector<Frame> b = RideDown(7);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i].turn, b[i].turn) << i;
        ASSERT_EQ(a[i].jump, b[i].jump) << i;
    }
}

}  // namespace
}  // namespace game::test
