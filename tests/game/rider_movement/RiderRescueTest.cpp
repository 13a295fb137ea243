// A player's rider that cannot go on by itself is put back at its last checkpoint through the rider's
// own reset with its transition: stuck on the course, or gone off it.
#include <memory>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "game/race/RiderCourse.h"
#include "game/race/RiderRescue.h"
#include "game/race/track/CenterLine.h"
#include "tests/game/rider_movement/RiderFixture.h"

namespace game::test {
namespace {

using engine::Vec3;

// Flat snow along +Z with a centre line down the middle of a 10 m run with 3 m banks; the rider starts
// on it, with its start as the reset point.
class RiderRescueTest : public RiderFixture {
  protected:
    void SetUp() override {
        RiderFixture::SetUp();
        Ground(layers.track, Vec3(0.0f));
        start = &scene().CreateObject("SpawnPoint_0").GetTransform();
        start->SetPosition(Vec3(0.0f, 0.05f, 0.0f));
        line = std::make_shared<CenterLine>(
            std::vector<TrackPoint>{{Vec3(0.0f, 0.0f, -100.0f)}, {Vec3(0.0f, 0.0f, 500.0f)}}, 10.0f);
    }

    PlayerController& RescuedRider(const Vec3& at) {
        PlayerController& rider = Rider(at);
        rider.startPos = start;
        rider.GetGameObject().AddComponent<RiderCourse>(line, 3.0f);
        rescue = rider.GetGameObject().AddComponent<RiderRescue>();
        warps = rider.OnWarpWithDelay.Subscribe([this](float) { ++transitions; });
        resets = rider.OnReset.Subscribe([this] { ++resetCount; });
        return rider;
    }

    engine::Transform* start = nullptr;
    std::shared_ptr<const CenterLine> line;
    RiderRescue* rescue = nullptr;
    int transitions = 0;
    int resetCount = 0;
    engine::Subscription warps;
    engine::Subscription resets;
};

// Standing still on flat snow: after 3 s, not before, it is reset with the transition.
TEST_F(RiderRescueTest, AStuckRiderIsPutBackAfterThreeSeconds) {
    PlayerController& rider = RescuedRider(Vec3(0.0f, 0.05f, 40.0f));
    Run(RiderRescue::c_stuckTime - 0.2f);
    EXPECT_EQ(rescue->Rescues(), 0);
    Run(0.4f);
    EXPECT_EQ(rescue->Rescues(), 1);
    EXPECT_EQ(transitions, 1) << "the reset goes through its transition";
    Run(0.6f);
    EXPECT_EQ(resetCount, 1);
    EXPECT_LT(glm::length(rider.GetTransform().Position() - start->Position()), 0.3f);
    // Moving slowly is not being stuck.
    rider.SetDirectionalSpeed(Vec3(0.0f, 0.0f, 3.0f));
    Run(0.5f);
    EXPECT_GT(rider.GetAbsoluteHorizontalSpeedValue(), RiderRescue::c_stuckSpeed);
}

// Standing still while it does not race (the countdown, a lift seat, lying after a fall) is no reason.
TEST_F(RiderRescueTest, ARiderThatDoesNotRaceIsLeftAlone) {
    PlayerController& rider = RescuedRider(Vec3(0.0f, 0.05f, 40.0f));
    rider.SetMovementDisabed(true);
    Run(RiderRescue::c_stuckTime + 1.0f);
    rider.SetMovementDisabed(false);
    rider.SetSeated(true);
    Run(RiderRescue::c_stuckTime + 1.0f);
    EXPECT_EQ(rescue->Rescues(), 0);
}

// Gone beyond the banks it is put back within a second and a bit; set down beside the run (a lift) it
// counts as off the course only once it has been on it.
TEST_F(RiderRescueTest, ARiderGoneOffTheCourseIsPutBack) {
    PlayerController& beside = RescuedRider(Vec3(15.0f, 0.05f, 40.0f));
    beside.SetDirectionalSpeed(Vec3(0.0f, 0.0f, 8.0f));
    Run(RiderRescue::c_offCourseTime + 0.5f);
    EXPECT_EQ(rescue->Rescues(), 0) << "never on the course yet";

    Restart();
    SetUp();
    PlayerController& rider = RescuedRider(Vec3(0.0f, 0.05f, 40.0f));
    rider.SetDirectionalSpeed(Vec3(0.0f, 0.0f, 8.0f));
    Run(0.5f);
    rider.GetTransform().SetPosition(Vec3(15.0f, 0.05f, rider.GetTransform().Position().z));
    rider.SetDirectionalSpeed(Vec3(0.0f, 0.0f, 8.0f));
    Run(RiderRescue::c_offCourseTime - 0.2f);
    EXPECT_EQ(rescue->Rescues(), 0);
    Run(0.4f);
    EXPECT_EQ(rescue->Rescues(), 1);
    EXPECT_EQ(transitions, 1);
}

// Where a position is on the course: along and across the line, on the running surface, the banks, or off.
TEST(RiderCourseTest, PlacesAPositionOnTheRunningSurfaceTheBanksOrOffTheCourse) {
    auto line = std::make_shared<CenterLine>(
        std::vector<TrackPoint>{{Vec3(0.0f, 50.0f, 0.0f)}, {Vec3(0.0f, 0.0f, 200.0f)}}, 10.0f);
    RiderCourse course(line, 3.0f);
    struct Case {
        float across;
        float below;  // metres below the snow
        bool running;
        bool on;
    };
    for (const Case& c :
         {Case{0.0f, 0.0f, true, true}, Case{-4.5f, 0.0f, true, true}, Case{7.0f, 0.0f, false, true},
          Case{-10.5f, 0.0f, false, true}, Case{12.0f, 0.0f, false, false}, Case{0.0f, 8.0f, true, false}}) {
        SCOPED_TRACE(c.across);
        const TrackFrame frame = line->At(100.0f);
        const std::optional<RiderCourse::Place> place =
            course.Where(frame.Across(c.across) - engine::kVecUp * c.below);
        ASSERT_TRUE(place);
        EXPECT_NEAR(place->distance, 100.0f, c.below > 0.0f ? 3.0f : 0.5f);
        EXPECT_NEAR(place->across, c.across, 0.3f);
        EXPECT_EQ(place->onRunningSurface, c.running);
        EXPECT_EQ(place->onCourse, c.on);
        EXPECT_NEAR(place->wayDown.z, 1.0f, 1e-3f) << "the way down is along the line";
    }
    EXPECT_FALSE(RiderCourse(nullptr, 3.0f).Where(Vec3(0.0f)));
}

}  // namespace
}  // namespace game::test
