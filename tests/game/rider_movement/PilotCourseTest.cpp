/*
 * Checks which obstacle a bot steers for, how far to the side, and when it holds the jump, then
 * how much air time a trick needs. The course tests build a PilotCourse from one shared layout and
 * a route number, then query it with distance, speed and two flags for wanting a trick or a pose.
 * No scene is run, so each answer depends on these inputs alone.
 */
#include <cstdint>

#include <gtest/gtest.h>

#include "game/boot/pilot/PilotAir.h"
#include "game/boot/pilot/PilotCourse.h"
#include "game/race/track/TrackDescription.h"
#include "game/rider/tricks/TrickConfig.h"

namespace game::test {
namespace {

// A row of three trick boxes, a single pose box, a kicker, a high and a low rail, and a split whose
// right lane holds a low rail.
TrackDescription Course() {
    TrackDescription track;
    // Listed middle, right, left, so picking boxes in list order would fail the route test.
    // t_right stands 2 m further down yet must still count as part of the row.
    track.props = {{TrackProp::Kind::TrickBox, "t_mid", 100.0f, 0.0f},
                   {TrackProp::Kind::TrickBox, "t_right", 102.0f, 5.0f},
                   {TrackProp::Kind::TrickBox, "t_left", 100.0f, -5.0f},
                   {TrackProp::Kind::PoseBox, "p", 180.0f, 3.0f}};
    track.ramps = {{"kicker", 150.0f, -2.0f, 8.0f, 6.0f, 2.0f}};
    // Position aside, high_rail differs from the other two only in its fourth number, 0.6 against
    // 0.3, which decides whether a rail is ridden.
    track.rails = {{"high_rail", 250.0f, 4.0f, 20.0f, 0.6f, 0.6f},
                   {"right_rail", 420.0f, 6.0f, 20.0f, 0.3f, 0.6f},
                   {"low_rail", 600.0f, 0.0f, 20.0f, 0.3f, 0.6f}};
    track.branches = {{"split", 400.0f, 480.0f, {{"blue", -6.0f}, {"red", 6.0f}}}};
    return track;
}

TEST(PilotCourseTest, RoutesSpreadOverARowOfBoxesAndBoxesCountOnlyWhenWanted) {
    const TrackDescription track = Course();
    // Routes count the boxes from left to right and wrap round: route 3 gives 3 % 3 = 0, the left
    // box at -5 again.
    for (const auto& [route, offset] :
         {std::pair<std::uint32_t, float>{0, -5.0f}, {1, 0.0f}, {2, 5.0f}, {3, -5.0f}}) {
        const PilotCourse course(track, route);
        const PilotAim aim = course.Aim(90.0f, 15.0f, true, true);
        EXPECT_EQ(aim.mark, PilotMark::TrickBox) << route;
        EXPECT_EQ(aim.offset, offset) << route;
        EXPECT_FALSE(aim.jump) << "no jumping through a box";
    }
    const PilotCourse course(track, 0);
    // The kicker is still 60 m ahead here, too far to be aimed at, so skipping the boxes leaves no
    // mark.
    EXPECT_EQ(course.Aim(90.0f, 15.0f, false, true).mark, PilotMark::None) << "it has a trick already";
    EXPECT_EQ(course.Aim(170.0f, 15.0f, true, true).mark, PilotMark::PoseBox);
    EXPECT_EQ(course.Aim(170.0f, 15.0f, true, false).mark, PilotMark::None);
}

TEST(PilotCourseTest, JumpIsHeldUpToTheLipAndLowRailsAreRiddenOnto) {
    const TrackDescription track = Course();
    const PilotCourse course(track, 0);
    struct Case {
        float distance;
        float speed;
        PilotMark mark;
        float offset;
        bool jump;
    };
    // The kicker starts at 150 m and is 8 m long, so its lip is at 158 m, where the jump ends but
    // the mark stays Ramp. Low speed likewise drops only the jump.
    for (const Case& c : {Case{120.0f, 15.0f, PilotMark::Ramp, -2.0f, false},  // lining up
                          Case{140.0f, 15.0f, PilotMark::Ramp, -2.0f, true},   // charging
                          Case{157.0f, 15.0f, PilotMark::Ramp, -2.0f, true},   // on the ramp
                          Case{158.0f, 15.0f, PilotMark::Ramp, -2.0f, false},  // let go at the lip
                          Case{140.0f, 4.0f, PilotMark::Ramp, -2.0f, false},   // too slow to make it
                          Case{240.0f, 15.0f, PilotMark::None, 0.0f, false},   // a high rail: left alone
                          Case{300.0f, 15.0f, PilotMark::None, 0.0f, false},
                          Case{570.0f, 15.0f, PilotMark::Rail, 0.0f, false},  // a low one: onto it
                          Case{610.0f, 15.0f, PilotMark::Rail, 0.0f, false},  // and along it
                          Case{625.0f, 15.0f, PilotMark::None, 0.0f, false},
                          // Route 0 takes the left lane of the split: the right lane's rail is not its way.
                          Case{410.0f, 15.0f, PilotMark::None, -6.0f, false}}) {
        const PilotAim aim = course.Aim(c.distance, c.speed, false, false);
        EXPECT_EQ(aim.mark, c.mark) << c.distance;
        EXPECT_EQ(aim.offset, c.offset) << c.distance;
        EXPECT_EQ(aim.jump, c.jump) << c.distance << " at " << c.speed << " m/s";
    }
    // Route 1 takes the lane at +6, so right_rail, 10 m ahead, is on its way.
    EXPECT_EQ(PilotCourse(track, 1).Aim(410.0f, 15.0f, false, false).mark, PilotMark::Rail);
}

TEST(PilotAirTest, ATrickNeedsItsTimeAndTheSettling) {
    TrickConfig flip;
    flip.trickData.spinLoopSpeeds = engine::Vec3(-400.0f, 0.0f, 0.0f);
    flip.trickData.duration = 0.9f;
    flip.trickData.successTimeThreshold = 0.7f;
    EXPECT_NEAR(PilotAir::AirNeeded(flip), 0.9f + PilotAir::c_settleTime, 1e-4f) << "done and level again";
    // The copy keeps the 0.9 duration, so the extra 0.1 comes from swapping the spin for the -70
    // pose.
    TrickConfig shifty = flip;
    shifty.trickData.spinLoopSpeeds = engine::Vec3(0.0f);
    shifty.trickData.spinPoseEuler = engine::Vec3(0.0f, -70.0f, 0.0f);
    EXPECT_NEAR(PilotAir::AirNeeded(shifty), 0.9f + PilotAir::c_settleTime + 0.1f, 1e-4f)
        << "a board turned sideways takes longer to come straight";
}

}  // namespace
}  // namespace game::test
