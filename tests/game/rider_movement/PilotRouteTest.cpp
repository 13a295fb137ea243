#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/boot/pilot/PilotRoute.h"
#include "game/boot/pilot/RiderPilot.h"
#include "game/race/track/CenterLine.h"
#include "game/race/track/TrackBuilder.h"
#include "game/rider/PlayerController.h"
#include "game/rider/movement/RiderInput.h"
#include "game/rider/movement/RiderRig.h"
#include "tests/game/rider_movement/RiderFixture.h"

namespace game::test {
namespace {

// A straight, wide slope that splits into three lanes between 100 and 220 m (and into two
// further down), with a kicker in the left lane only.
TrackDescription SplitSlope() {
    TrackDescription track;
    track.name = "split_slope";
    track.width = 34.0f;
    track.points = {{engine::Vec3(0.0f, 100.0f, 0.0f)}, {engine::Vec3(0.0f, 55.0f, 340.0f)}};
    track.branches = {{"split", 100.0f, 220.0f, {{"blue", -9.0f}, {"red", 0.0f}, {"black", 9.0f}}},
                      {"fork", 300.0f, 320.0f, {{"blue", -6.0f}, {"red", 6.0f}}}};
    track.ramps = {{"left_kicker", 160.0f, -9.0f, 8.0f, 6.0f, 1.6f}};
    track.finish.at = 330.0f;
    track.startLift = {2.0f, -30.0f, 4};
    track.finishLift = {335.0f, 30.0f, 4};
    return track;
}

TEST(PilotRouteTest, EachRouteKeepsToOneLaneOfEverySplit) {
    const TrackDescription track = SplitSlope();
    struct Case {
        std::uint32_t route;
        float split;  // lane offset in the first split
        float fork;   // and in the second
    };
    for (const Case& c : {Case{0, -9.0f, 6.0f}, Case{1, 0.0f, -6.0f}, Case{2, 9.0f, 6.0f},
                          Case{3, -9.0f, -6.0f}, Case{7, 0.0f, -6.0f}}) {
        const PilotRoute route(track, c.route);
        SCOPED_TRACE(c.route);
        EXPECT_EQ(route.LaneOffset(100.0f - PilotRoute::c_leadIn - 1.0f), 0.0f) << "before the lead-in";
        EXPECT_EQ(route.LaneOffset(100.0f - PilotRoute::c_leadIn + 1.0f), c.split) << "moving over early";
        EXPECT_EQ(route.LaneOffset(219.0f), c.split);
        EXPECT_EQ(route.LaneOffset(221.0f), 0.0f) << "after the join";
        EXPECT_EQ(route.LaneOffset(310.0f), c.fork);
        // Inside the split only what lies in the own lane is on the way; elsewhere everything is,
        // unless asked from the lead-in on (what the bot may skip).
        EXPECT_EQ(route.InLane(160.0f, -8.0f), c.split == -9.0f);
        EXPECT_EQ(route.InLane(160.0f, 1.0f), c.split == 0.0f);
        EXPECT_TRUE(route.InLane(90.0f, 8.0f)) << "a kicker just before the split";
        EXPECT_EQ(route.InLane(90.0f, 8.0f, true), c.split == 9.0f) << "a box just before the split";
        EXPECT_TRUE(route.InLane(100.0f - PilotRoute::c_leadIn - 1.0f, 8.0f, true));
        EXPECT_TRUE(route.InLane(250.0f, -9.0f));
    }
    const TrackDescription plain;
    EXPECT_EQ(PilotRoute(plain, 3).LaneOffset(50.0f), 0.0f);
    EXPECT_TRUE(PilotRoute(plain, 3).InLane(50.0f, 7.0f));
}

// Three bots down the split slope, one a lane: each rides its lane through the split, and only the
// one in the left lane goes over the kicker there.
TEST(PilotRouteTest, BotsRideTheirLanesThroughASplit) {
    const TrackDescription description = SplitSlope();
    for (std::uint32_t routeNumber = 0; routeNumber < 3; ++routeNumber) {
        SCOPED_TRACE(routeNumber);
        engine::Runtime runtime;
        engine::Scene& scene = runtime.Scenes().ActiveScene();
        const BuiltTrack& track = TrackBuilder::Build(description, scene);
        const TrackFrame start = track.line->At(6.0f);
        PlayerController& rider =
            RiderRig::Create(scene, ShippedTuning(), start.Across(0.0f, 0.5f), start.Rotation());
        rider.SetRandomSeed(1);
        int jumps = 0;
        engine::Subscription counter = rider.OnStartJump.Subscribe([&jumps] { ++jumps; });
        RiderPilot pilot(track.line, track.description, routeNumber);
        const float lane = PilotRoute(description, routeNumber).LaneOffset(150.0f);
        float worst = 0.0f;  // furthest from the lane between 120 and 215 m
        for (int frame = 0; frame < 60 * 40 && pilot.Distance() < 230.0f; ++frame) {
            pilot.Look(rider, 1.0f / 60.0f);
            FeedRiderInput(rider, pilot);
            runtime.Tick(1.0f / 60.0f);
            const float d = pilot.Distance();
            if (d > 120.0f && d < 215.0f) {
                const TrackFrame here = track.line->At(d);
                const float offset = glm::dot(rider.GetTransform().Position() - here.position, here.right);
                worst = std::max(worst, std::abs(offset - lane));
            }
        }
        EXPECT_GE(pilot.Distance(), 230.0f) << "the bot got stuck";
        EXPECT_LT(worst, 2.5f) << "lane at " << lane;
        EXPECT_EQ(jumps > 0, lane == -9.0f) << jumps << " jumps";
    }
}

}  // namespace
}  // namespace game::test
