/*
 * Drives the ski lift through a full passage: riders claim seats, are seated, are handed to a
 * second lift and are let off again. The lift advances on three events from its chair's animation,
 * "prepareSit", "skiStop" and "sequenceComplete", which most tests raise by hand so that each
 * stage can be checked without running frames. A rider has to claim a seat before it is seated or
 * transferred. The last test plays the shipped animation instead, to show that it raises the same
 * events in that order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationControllerData.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/rider/props/SkiLift.h"
#include "tests/game/rider/RiderDataFolder.h"
#include "tests/game/rider_props/PropRiderStub.h"

namespace game {
namespace {

using testing::PropRiderStub;

// A lift with a chair of `seatCount` seats as the track's lift rig lays them out.
struct Station {
    // Comes first because the scene reference below is taken from it.
    engine::Runtime runtime;
    engine::Scene& scene = runtime.Scenes().ActiveScene();
    std::vector<std::string> journal;

    // Seats and camera points are paired by the number in their names. Start is called by hand
    // once the children and the animation are in place, so the lift can be used before a frame has
    // run.
    SkiLift& Lift(const std::string& name, int seatCount) {
        engine::GameObject& lift = scene.CreateObject(name);
        engine::GameObject& chair = lift.CreateChild("Chair");
        for (int i = 0; i < seatCount; ++i) {
            chair.CreateChild("Seat_" + std::to_string(i)).GetTransform().SetLocalPosition({float(i), 1, 0});
            chair.CreateChild("CamPos_" + std::to_string(i));
        }
        auto* anim = chair.AddComponent<engine::AnimationController>();
        auto* skiLift = lift.AddComponent<SkiLift>();
        skiLift->anim = anim;
        skiLift->Start();
        return *skiLift;
    }
    PropRiderStub& Rider(const std::string& name) {
        return *scene.CreateObject(name).AddComponent<PropRiderStub>();
    }
    static void Event(SkiLift& lift, std::string_view name) { lift.anim->OnEvent.Raise(name); }
    // Asking also claims: the seat found stays with this rider, so calls made only for their
    // effect ignore the result. Gives the seat number, or -1 when none is left.
    static int SeatOf(SkiLift& lift, PropRiderStub& rider) {
        engine::Transform* seat = nullptr;
        engine::Transform* cam = nullptr;
        if (!lift.GetAvailableSeat(rider, seat, cam)) {
            return -1;
        }
        EXPECT_NE(cam, nullptr);
        // "Seat_" is five characters long, so "Seat_3" gives 3.
        return std::stoi(seat->GetGameObject().Name().substr(5));
    }
};

TEST(SkiLiftTest, SeatsAreGivenFromTheLastAndKeptPerRider) {
    Station station;
    SkiLift& lift = station.Lift("SkiLiftFinish", 4);
    PropRiderStub* riders[5];
    for (int i = 0; i < 5; ++i) {
        riders[i] = &station.Rider("Rider" + std::to_string(i));
    }
    EXPECT_EQ(Station::SeatOf(lift, *riders[0]), 3);
    EXPECT_EQ(Station::SeatOf(lift, *riders[1]), 2);
    EXPECT_EQ(Station::SeatOf(lift, *riders[0]), 3);  // asked again: the same seat
    EXPECT_EQ(Station::SeatOf(lift, *riders[2]), 1);
    // Three of the four seats are held at this point; the next claim takes the last one.
    EXPECT_TRUE(lift.IsAvailable());
    EXPECT_EQ(Station::SeatOf(lift, *riders[3]), 0);
    EXPECT_FALSE(lift.IsAvailable());

    // Both pointers start out non-null, so the null checks below prove that a failed request
    // clears them.
    engine::Transform* seat = &riders[0]->GetTransform();
    engine::Transform* cam = seat;
    EXPECT_FALSE(lift.GetAvailableSeat(*riders[4], seat, cam));  // a fifth rider: none
    EXPECT_EQ(seat, nullptr);
    EXPECT_EQ(cam, nullptr);

    // A rider that left the game frees its seat.
    engine::Destroy(riders[1]->GetGameObject());
    // The destruction takes effect in a frame, so one has to run before the seat counts as free.
    // Rider 1 held seat 2, which is the one the fifth rider then gets.
    station.runtime.Tick(1.0f / 60.0f);
    EXPECT_EQ(Station::SeatOf(lift, *riders[4]), 2);
}

TEST(SkiLiftTest, SeatingFollowsTheLiftsEventsOnceEach) {
    Station station;
    SkiLift& lift = station.Lift("SkiLiftFinish", 2);
    PropRiderStub& first = station.Rider("First");
    PropRiderStub& late = station.Rider("Late");
    Station::SeatOf(lift, first);
    Station::SeatOf(lift, late);
    int completed = 0;

    lift.SeatPlayer(
        first, [&] { ++completed; }, true);
    EXPECT_TRUE(first.journal.empty());  // sits down only when the chair is there
    Station::Event(lift, "prepareSit");
    EXPECT_EQ(first.journal, std::vector<std::string>{"sit"});
    EXPECT_FALSE(lift.IsAvailable());  // taken from the first sit on

    // A rider joining after the lift has seated riders once acts at once.
    lift.SeatPlayer(late, {}, false);
    // The late rider is told to act directly and gets no "sit", because the event it would have
    // waited for has already passed.
    EXPECT_EQ(late.journal, std::vector<std::string>{"action"});

    Station::Event(lift, "skiStop");
    // From the stop on, both riders are children of the chair and move with it when it leaves.
    EXPECT_EQ(first.GetTransform().Parent(), &lift.anim->GetTransform());
    EXPECT_EQ(late.GetTransform().Parent(), &lift.anim->GetTransform());
    EXPECT_EQ(completed, 0);
    Station::Event(lift, "sequenceComplete");
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(lift.IsAvailable());  // free again, but both seats are held
    EXPECT_TRUE(lift.HasOccupiedSeats());

    // The handlers were one-shots.
    Station::Event(lift, "prepareSit");
    Station::Event(lift, "sequenceComplete");
    EXPECT_EQ(first.journal, std::vector<std::string>{"sit"});
    EXPECT_EQ(completed, 1);
}

TEST(SkiLiftTest, AnotherSeatingStartedWhenTheSequenceEndsWaitsForTheNextOne) {
    Station station;
    SkiLift& lift = station.Lift("SkiLiftFinish", 2);
    PropRiderStub& rider = station.Rider("Rider");
    Station::SeatOf(lift, rider);
    int completed = 0;
    lift.SeatPlayer(
        rider,
        [&] {
            // Runs while "sequenceComplete" is still being raised, and so adds a new handler to
            // the event in the middle of its own delivery.
            lift.SeatPlayer(
                rider, [&] { ++completed; }, false);
        },
        false);
    // This raise runs only the outer completion. If the handler added meanwhile were served by the
    // same raise, completed would already be 1 here.
    Station::Event(lift, "sequenceComplete");
    EXPECT_EQ(completed, 0);
    Station::Event(lift, "sequenceComplete");
    EXPECT_EQ(completed, 1);
}

// A rider handed on to the start lift before the finish lift's stop stays with the start lift
// (the finish lift goes away with whatever hangs from its chair).
TEST(SkiLiftTest, ARiderTransferredBeforeTheStopStaysOnTheNewLift) {
    Station station;
    SkiLift& finish = station.Lift("SkiLiftFinish", 2);
    SkiLift& start = station.Lift("SkiLiftStart", 2);
    PropRiderStub& rider = station.Rider("Rider");
    Station::SeatOf(finish, rider);
    finish.SeatPlayer(rider, {}, false);
    finish.TransferPlayers(start, {});
    // The stop would normally hang the rider from the finish chair. As the rider has moved on, the
    // event must leave its new parent alone.
    Station::Event(finish, "skiStop");
    // Seats are given from the last, so the only rider on a lift of two sits at index 1.
    EXPECT_EQ(rider.GetTransform().Parent(), start.seats[1].seat.Get());
}

TEST(SkiLiftTest, TransferAndUnseatHandTheRidersOverAndLetThemGo) {
    Station station;
    SkiLift& finish = station.Lift("SkiLiftFinish", 2);
    SkiLift& start = station.Lift("SkiLiftStart", 2);
    // Puts the start lift far from the finish lift, so that a rider left behind could not pass the
    // position check. Seat 1 has the local offset (1, 1, 0) and ends up at (1, 51, -200).
    start.GetTransform().SetPosition({0, 50, -200});
    PropRiderStub& rider = station.Rider("Rider");
    Station::SeatOf(finish, rider);
    // Puts the rider on the chair directly, in place of a seating run up to the stop.
    rider.GetTransform().SetParent(&finish.anim->GetTransform());

    int transferred = 0;
    finish.TransferPlayers(start, [&] { ++transferred; });
    EXPECT_EQ(transferred, 1);
    EXPECT_FALSE(finish.HasOccupiedSeats());
    // The transfer has already claimed the seat; this gets the same one back and does not take a
    // second.
    EXPECT_EQ(Station::SeatOf(start, rider), 1);
    engine::Transform* seat = start.seats[1].seat.Get();
    EXPECT_EQ(rider.GetTransform().Parent(), seat);
    EXPECT_EQ(rider.warpedTo, seat->Position());
    // The warp is the only request: a transferred rider is not told to sit down again.
    EXPECT_EQ(rider.journal, std::vector<std::string>{"warp 0.000000 without camera"});

    rider.journal.clear();
    int done = 0;
    // The camera reset and the end of the action happen at once. The rest is spread over the
    // events: unseated at "prepareSit", released at "skiStop", completion at "sequenceComplete".
    start.UnseatPlayers([&] { ++done; });
    EXPECT_EQ(rider.journal, (std::vector<std::string>{"camera reset warp", "no action"}));
    Station::Event(start, "prepareSit");
    EXPECT_EQ(rider.journal.back(), "unseated");
    Station::Event(start, "skiStop");
    EXPECT_EQ(rider.journal.back(), "dynamic");
    EXPECT_EQ(rider.GetTransform().Parent(), nullptr);
    // Leaving the seat changes the parent but must keep the world position, or the rider would
    // jump.
    EXPECT_EQ(rider.GetTransform().Position(), seat->Position());
    EXPECT_EQ(done, 0);
    Station::Event(start, "sequenceComplete");
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Station::SeatOf(start, rider), 1);  // the lift keeps the seat for the next lap
}

TEST(SkiLiftTest, TheShippedLiftAnimationRaisesItsEventsInOrderAndMovesTheChair) {
    const engine::DataFolder data = testing::ShippedData();
    auto controller = engine::AnimationControllerData::Load(data, "Templates/Props/SkiLiftAnimation.json");
    ASSERT_TRUE(controller.Ok()) << controller.Error();
    Station station;
    SkiLift& lift = station.Lift("SkiLiftFinish", 1);
    // The shipped data replaces the empty animation, so the events below come from playback and
    // not from Event.
    lift.anim->SetData(*controller);
    std::vector<std::string> heard;
    auto a = lift.OnPrepareSit.Subscribe([&] { heard.push_back("prepareSit"); });
    auto b = lift.OnSkiStop.Subscribe([&] { heard.push_back("skiStop"); });
    auto c = lift.OnSequenceCompleted.Subscribe([&] { heard.push_back("sequenceComplete"); });
    PropRiderStub& rider = station.Rider("Rider");
    Station::SeatOf(lift, rider);
    bool complete = false;
    lift.SeatPlayer(
        rider, [&] { complete = true; }, false);
    engine::Transform& chair = lift.anim->GetTransform();
    float highest = 0.0f;
    // Stops at completion, or after 480 frames, which is eight seconds, so a sequence that never
    // ends fails the test and does not hang it.
    for (int frame = 0; frame < 60 * 8 && !complete; ++frame) {
        station.runtime.Tick(1.0f / 60.0f);
        // The peak is tracked over all frames because the chair may be back down by the time the
        // sequence completes.
        highest = std::max(highest, chair.LocalPosition().y);
    }
    EXPECT_TRUE(complete);
    EXPECT_EQ(heard, (std::vector<std::string>{"prepareSit", "skiStop", "sequenceComplete"}));
    EXPECT_GT(highest, 1.0f);  // the chair left with the rider on it
}

}  // namespace
}  // namespace game
