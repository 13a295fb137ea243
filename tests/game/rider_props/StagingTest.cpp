/*
 * Tests the real player controller where it is moved or held by something other than its own
 * riding: resets to a checkpoint, gestures, sitting and standing up, lift rides, warps and
 * collisions with props. The fixture supplies the scene, track, rider and simulated time, and a
 * test alternates between calls and short runs to catch states before and after a delay. Disabled
 * movement is the shared gate: gestures and sitting need it, and a reset with transition or a
 * stand-up gives movement back when it ends. Where animation matters, a minimal controller is used
 * and its events are raised by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationControllerData.h"
#include "engine/physics/SphereCollider.h"
#include "game/rider/props/Bounceable.h"
#include "game/rider/props/Destructable.h"
#include "game/rider/props/PropRider.h"
#include "game/rider/props/SkiLift.h"
#include "tests/game/rider_movement/RiderFixture.h"

namespace game {
namespace {

class StagingTest : public test::RiderFixture {
  protected:
    // The yaw turns the point about the up axis. The reference stays valid as long as the scene
    // keeps the object.
    engine::Transform& Point(const char* name, const engine::Vec3& position, float yaw = 0.0f) {
        engine::GameObject& point = scene().CreateObject(name);
        point.GetTransform().SetPositionAndRotation(position,
                                                    engine::MathOps::AngleAxis(yaw, engine::kVecUp));
        return point.GetTransform();
    }
    static float DistanceTo(const PlayerController& rider, const engine::Transform& point) {
        return glm::length(rider.GetTransform().Position() - point.Position());
    }
};

TEST_F(StagingTest, ResetGoesToTheLastCheckpointAndBackToTheStartAfterALap) {
    Ground(layers.track, {0, 0, 0});
    engine::Transform& start = Point("SpawnPoint_0", {0, 0, 0});
    engine::Transform& checkpoint = Point("ResetPosition", {3, 0, 40}, 20.0f);
    PlayerController& rider = Rider({0, 0, 0});
    rider.startPos = &start;
    int resets = 0;
    auto sub = rider.OnReset.Subscribe([&] { ++resets; });
    Run(0.2f);

    struct Step {
        const char* what;
        engine::Transform* overridePoint;
        bool lap;
        engine::Transform* expected;
    };
    // The steps build on each other: the checkpoint set in the second is still in force when the
    // third starts, so returning to the start there shows that the lap cleared it.
    const Step steps[] = {
        {"no checkpoint yet", nullptr, false, &start},
        {"after a checkpoint", &checkpoint, false, &checkpoint},
        {"after the lap", nullptr, true, &start},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.overridePoint != nullptr) {
            rider.SetCurrentyOverridenResetPoint(s.overridePoint);
        }
        if (s.lap) {
            rider.Lap(2, 3, 0.0f);
        }
        // Moves the rider far from both points first, so that a reset which does nothing cannot
        // pass the distance check.
        rider.GetTransform().SetPosition({-20, 0, 90});
        const int before = resets;
        // Without a transition the reset is complete on return; no time is run before the position
        // is checked.
        rider.ResetPosition(false);
        EXPECT_LT(DistanceTo(rider, *s.expected), 1e-4f);
        EXPECT_EQ(resets, before + 1);
    }
}

TEST_F(StagingTest, AResetWithTransitionWarpsHalfwayAndIsIgnoredWhileHeld) {
    Ground(layers.track, {0, 0, 0});
    engine::Transform& start = Point("SpawnPoint_0", {0, 0, 0});
    PlayerController& rider = Rider({0, 0, 0});
    rider.startPos = &start;
    std::vector<float> warps;
    int resets = 0;
    auto a = rider.OnWarpWithDelay.Subscribe([&](float d) { warps.push_back(d); });
    auto b = rider.OnReset.Subscribe([&] { ++resets; });
    Run(0.2f);
    // About 30 units from the start, so the distance tells clearly whether the warp has happened.
    rider.GetTransform().SetPosition({5, 0, 30});

    rider.ResetPosition(true);
    // The announced transition lasts 0.5 s and the rider is moved halfway through, at 0.25 s.
    // Until then only the announcement and the block on movement are visible.
    EXPECT_EQ(warps, std::vector<float>{0.5f});
    EXPECT_TRUE(rider.MovementDisabed());
    rider.ResetPosition(true);  // already on its way: ignored
    EXPECT_EQ(warps.size(), 1u);

    // 0.2 s is just before the halfway point; the further 0.1 s below brings the total to 0.3 s,
    // just past it.
    Run(0.2f);
    EXPECT_GT(DistanceTo(rider, start), 1.0f);  // not yet
    EXPECT_EQ(resets, 0);
    Run(0.1f);
    // Looser than the 1e-4 used for an immediate reset, since movement is on again and a few
    // frames have passed since the warp.
    EXPECT_LT(DistanceTo(rider, start), 0.2f);
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(rider.MovementDisabed());
}

// Just the parameters staging writes; a lone state so nothing else moves.
std::shared_ptr<const engine::AnimationControllerData> StagingAnimation() {
    // The one clip has no tracks and the state no transitions, so playback raises no events and
    // the parameters hold what the controller wrote.
    auto data = engine::AnimationControllerData::Parse(R"({
      "parameters": [{"name": "GestureId", "kind": "integer"}, {"name": "Action", "kind": "flag"},
                     {"name": "Seated", "kind": "flag"}, {"name": "ForcedIdle", "kind": "flag"}],
      "clips": {"Idle": {"duration": 1, "loop": true, "tracks": []}},
      "layers": [{"name": "Base", "weight": 1, "defaultState": "Idle",
                  "states": [{"name": "Idle", "clip": "Idle", "speed": 1}]}]})",
                                                       "staging.json");
    // This check does not end the helper, so a failed parse must be kept from being dereferenced
    // on the next line.
    EXPECT_TRUE(data.Ok()) << data.Error();
    return data.Ok() ? *data : nullptr;
}

TEST_F(StagingTest, GesturesAndSittingWaitUntilMovementIsDisabled) {
    Ground(layers.track, {0, 0, 0});
    PlayerController& rider = RiderRig::Create(scene(), test::ShippedTuning(), {0, 0, 0},
                                               engine::kIdentityRotation, StagingAnimation());
    engine::AnimationController& anim = *rider.geoAnim;
    // Sit waits for a random time of up to 0.3 s; a fixed seed makes that wait the same on each
    // run.
    rider.SetRandomSeed(7);
    Run(0.1f);

    rider.PlayGesture(PlayerController::Gesture::slap);  // racing: ignored
    EXPECT_EQ(anim.Integer("GestureId"), 0);
    EXPECT_FALSE(anim.Flag("Action"));
    rider.SetSeated(true);
    rider.Sit();
    // Longer than the longest possible wait, so a sit that had been accepted would have shown its
    // action by now.
    Run(0.4f);
    EXPECT_FALSE(rider.Action());

    rider.SetMovementDisabed(true);
    rider.PlayGesture(PlayerController::Gesture::nod);
    // The gesture reaches the animation as its number: nod is written as 2.
    EXPECT_EQ(anim.Integer("GestureId"), 2);
    EXPECT_TRUE(anim.Flag("Action"));
    // Ends the gesture and clears the action, so that the action checked below can only come from
    // Sit.
    anim.OnEvent.Raise("ResetAction");
    EXPECT_FALSE(rider.Action());
    rider.Sit();
    // Just over the upper limit of 0.3 s, so the check holds whichever wait was drawn.
    Run(0.32f);  // within 0..0.3 s
    EXPECT_TRUE(rider.Action());
}

TEST_F(StagingTest, StandingUpKeepsTheRiderSeatedUntilTheSitSequenceIsOver) {
    Ground(layers.track, {0, 0, 0});
    PlayerController& rider = RiderRig::Create(scene(), test::ShippedTuning(), {0, 0, 0},
                                               engine::kIdentityRotation, StagingAnimation());
    engine::AnimationController& anim = *rider.geoAnim;
    Run(0.1f);
    rider.SetMovementDisabed(true);
    rider.SetSeated(true);
    EXPECT_TRUE(anim.Flag("Seated"));

    // Standing up has two stages: the animation flag drops within about 0.3 s, but Seated keeps
    // answering true until the animation reports the end of the sequence.
    rider.SetSeated(false);
    EXPECT_TRUE(rider.Seated());  // still sitting down in the animation
    Run(0.32f);
    EXPECT_FALSE(anim.Flag("Seated"));
    EXPECT_TRUE(rider.Seated());
    rider.ResetPosition(true);  // a reset while seated is ignored
    // Disabled movement alone would not tell an ignored reset from one under way. The checks after
    // the event do, as movement returns right there with no further time run.
    EXPECT_TRUE(rider.MovementDisabed());

    // This one event ends both the seated state and the block on movement; the test does not
    // enable movement itself.
    anim.OnEvent.Raise("SitSequenceOver");
    EXPECT_FALSE(rider.Seated());
    EXPECT_FALSE(rider.MovementDisabed());
}

// A model without animation never raises the end of its stand-up: the rider stands up after its time.
TEST_F(StagingTest, WithoutAnimationTheSitSequenceEndsAfterItsDuration) {
    Ground(layers.track, {0, 0, 0});
    PlayerController& rider =
        RiderRig::Create(scene(), test::ShippedTuning(), {0, 0, 0}, engine::kIdentityRotation);
    // The rig was created without animation data, so no event can end the stand-up and only the
    // timer is left.
    ASSERT_FALSE(rider.geoAnim);
    Run(0.1f);
    rider.SetMovementDisabed(true);
    rider.SetSeated(true);
    // Twice the full duration passes while seated, which shows that the timer starts with standing
    // up and not with sitting down.
    Run(PlayerController::c_sitSequenceDuration * 2.0f);
    EXPECT_TRUE(rider.Seated()) << "sitting stays until the rider stands up";

    rider.SetSeated(false);
    // Half of the duration is too early. The second half plus 0.05 s below takes the total just
    // past the end, with some room for frame rounding.
    Run(PlayerController::c_sitSequenceDuration * 0.5f);
    EXPECT_TRUE(rider.Seated());
    EXPECT_TRUE(rider.MovementDisabed());
    Run(PlayerController::c_sitSequenceDuration * 0.5f + 0.05f);
    EXPECT_FALSE(rider.Seated());
    EXPECT_FALSE(rider.MovementDisabed());

    // Seated again before the stand-up is over: it stays seated.
    rider.SetMovementDisabed(true);
    rider.SetSeated(true);
    // Starts the stand-up timer; the next call has to cancel it. A timer left running would free
    // the rider during the wait below, which is 0.1 s longer than the duration.
    rider.SetSeated(false);
    rider.SetSeated(true);
    Run(PlayerController::c_sitSequenceDuration + 0.1f);
    EXPECT_TRUE(rider.Seated());
    EXPECT_TRUE(rider.MovementDisabed());
}

TEST_F(StagingTest, ARiderRidesTheLiftsBackToTheStartAndGetsOff) {
    Ground(layers.track, {0, 0, 0});
    PlayerController& rider = RiderRig::Create(scene(), test::ShippedTuning(), {0, 0, 0},
                                               engine::kIdentityRotation, StagingAnimation());
    // Builds a lift with one seat. Start is not called here, so the animation has to be assigned
    // before the first frame runs.
    auto lift = [&](const char* name, const engine::Vec3& at) -> SkiLift& {
        engine::GameObject& object = scene().CreateObject(name);
        object.GetTransform().SetPosition(at);
        engine::GameObject& chair = object.CreateChild("Chair");
        chair.CreateChild("Seat_0").GetTransform().SetLocalPosition({0, 1, 0});
        chair.CreateChild("CamPos_0").GetTransform().SetLocalPosition({0, 2, -4});
        auto* skiLift = object.AddComponent<SkiLift>();
        skiLift->anim = chair.AddComponent<engine::AnimationController>();
        return *skiLift;
    };
    SkiLift& finish = lift("SkiLiftFinish", {0, 0, 30});
    SkiLift& start = lift("SkiLiftStart", {0, 20, -30});
    // Gives both lifts the frames they need to start up before a seat is asked for.
    Run(0.1f);

    // The finish line walks the rider onto its seat and hands it to the lift.
    IPropRider& passenger = PropRiderOf(rider);
    engine::Transform* seat = nullptr;
    engine::Transform* cam = nullptr;
    // An assertion that ends the test, because the seat pointer is dereferenced for the warp
    // below.
    ASSERT_TRUE(finish.GetAvailableSeat(passenger, seat, cam));
    // Kinematic keeps physics from pulling the body off the seat while the chair carries it.
    // Movement is disabled before the rider is seated and sits, because sitting is ignored during
    // a race.
    rider.SetIsKinematic(true);
    rider.SetMovementDisabed(true);
    rider.SetSeated(true);
    rider.WarpToPosition(seat->Position(), seat->Rotation(), 0.0f, {}, true);
    bool seated = false;
    finish.SeatPlayer(
        passenger, [&] { seated = true; }, false);
    finish.anim->OnEvent.Raise("prepareSit");
    // The event only starts the sit; the action follows after the random wait of up to 0.3 s.
    Run(0.32f);
    EXPECT_TRUE(rider.Action());  // sat down
    finish.anim->OnEvent.Raise("skiStop");
    // The rider now hangs from the chair and not from the seat, unlike after the transfer below,
    // where the seat is the parent.
    EXPECT_EQ(rider.GetTransform().Parent(), &finish.anim->GetTransform());
    finish.anim->OnEvent.Raise("sequenceComplete");
    EXPECT_TRUE(seated);

    bool moved = false;
    // The move takes no time: the callback has run and the rider is on the seat at (0, 21, -30)
    // when the call returns.
    finish.TransferPlayers(start, [&] { moved = true; });
    EXPECT_TRUE(moved);
    engine::Transform* startSeat = start.seats[0].seat.Get();
    EXPECT_EQ(rider.GetTransform().Parent(), startSeat);
    EXPECT_LT(glm::length(rider.GetTransform().Position() - startSeat->Position()), 1e-4f);

    bool off = false;
    start.UnseatPlayers([&] { off = true; });
    // The sitting action ends with the call itself, before the start lift has raised an event.
    EXPECT_FALSE(rider.Action());
    // The first event begins the stand-up; the second takes the rider off the seat and returns it
    // to physics.
    start.anim->OnEvent.Raise("prepareSit");
    start.anim->OnEvent.Raise("skiStop");
    EXPECT_EQ(rider.GetTransform().Parent(), nullptr);
    EXPECT_FALSE(rider.IsKinematic());
    start.anim->OnEvent.Raise("sequenceComplete");
    EXPECT_TRUE(off);
    // The lift's sequence and the rider's stand-up end separately. The lift is finished here, but
    // movement stays blocked until the rider's own animation reports its end.
    EXPECT_TRUE(rider.MovementDisabed());  // until the rider has stood up
    rider.geoAnim->OnEvent.Raise("SitSequenceOver");
    EXPECT_FALSE(rider.Seated());
    EXPECT_FALSE(rider.MovementDisabed());
}

TEST_F(StagingTest, AnInstantWarpCompletesAtOnceWithoutAFade) {
    Ground(layers.track, {0, 0, 0});
    PlayerController& rider = Rider({0, 0, 0});
    int fades = 0;
    auto sub = rider.OnWarpWithDelay.Subscribe([&](float) { ++fades; });
    Run(0.1f);
    bool done = false;
    rider.WarpToPosition(
        {4, 0, 12}, engine::kIdentityRotation, 0.0f, [&] { done = true; }, true);
    // No frame has run since the call, so the callback and the new position must come from the
    // call itself. The zero duration also skips the transition signal.
    EXPECT_TRUE(done);
    EXPECT_EQ(fades, 0);
    EXPECT_LT(glm::length(rider.GetTransform().Position() - engine::Vec3(4, 0, 12)), 1e-4f);
}

TEST_F(StagingTest, ARiderRidingIntoAFenceSmashesItOnceForCharge) {
    Ground(layers.track, {0, 0, 0}, 15.0f);
    PlayerController& rider = Rider({0, 0.05f, 0});
    engine::GameObject& fence = scene().CreateObject("Breakable_fence");
    fence.SetTag("Breakable");
    // Forward tilted by the 15 degrees of the track, which gives the direction of the slope. 25
    // units along it lie at about z = 24.1.
    const engine::Vec3 downhill = engine::MathOps::AngleAxis(15.0f, engine::kVecRight) * engine::kVecForward;
    // The centre is raised by 0.8, half of the fence's height of 1.6, so that it stands on the
    // slope, tilted by the same angle.
    fence.GetTransform().SetPositionAndRotation(downhill * 25.0f + engine::Vec3(0, 0.8f, 0),
                                                engine::MathOps::AngleAxis(15.0f, engine::kVecRight));
    fence.AddComponent<engine::BoxCollider>()->SetSize({6, 1.6f, 0.4f});
    auto* destructable = fence.AddComponent<Destructable>();
    destructable->SetMinimumImpactVelocity(3.0f);
    destructable->destructionCoolness = 0.2f;
    std::vector<IHittable*> smashed;
    auto sub = rider.OnObstacleSmahsed.Subscribe([&](IHittable* h) { smashed.push_back(h); });

    // The broken fence is destroyed at the end of its frame: read it through a weak reference.
    const engine::Ref<Destructable> standing(destructable);
    // Either state counts as broken: still present but no longer alive, or already destroyed, when
    // the weak reference turns false. The run gives up after 8 s.
    EXPECT_TRUE(RunUntil([&] { return !(standing && standing->Alive()); }, 8.0f));
    ASSERT_EQ(smashed.size(), 1u);
    // Only the addresses are compared, because the object behind this pointer may already be gone.
    EXPECT_EQ(smashed[0], destructable);
    EXPECT_GT(rider.BonusChargeLevel(), 0.0f);
    // Keeps riding through the place of the fence for another half second, to catch a second
    // report of the same hit.
    Run(0.5f);
    EXPECT_EQ(smashed.size(), 1u);
    EXPECT_GT(rider.GetTransform().Position().z, downhill.z * 25.0f);  // it rode on through
}

TEST_F(StagingTest, ARiderRidingIntoABouncerIsTurnedAsideAndNotChargedForIt) {
    Ground(layers.track, {0, 0, 0}, 15.0f);
    PlayerController& rider = Rider({0, 0.05f, 0});
    const engine::Vec3 downhill = engine::MathOps::AngleAxis(15.0f, engine::kVecRight) * engine::kVecForward;
    engine::GameObject& ball = scene().CreateObject("Bounceable_ball");
    ball.SetTag("Bounceable");
    // The centre is 0.6 to the right with a radius of 1.2, so the ball spans x from -0.6 to 1.8. A
    // rider coming down x = 0 hits it left of its centre and is pushed to the left.
    const engine::Vec3 centre = downhill * 25.0f + engine::Vec3(0.6f, 0.5f, 0);
    ball.GetTransform().SetPosition(centre);
    ball.AddComponent<engine::SphereCollider>()->SetRadius(1.2f);
    auto* bouncer = ball.AddComponent<Bounceable>();
    std::vector<IHittable*> smashed;
    auto sub = rider.OnObstacleSmahsed.Subscribe([&](IHittable* h) { smashed.push_back(h); });

    // The bounce is reported through the same signal as a smashed fence, so the signal alone does
    // not mean that charge was earned.
    EXPECT_TRUE(RunUntil([&] { return !smashed.empty(); }, 8.0f));
    ASSERT_FALSE(smashed.empty());
    EXPECT_EQ(smashed[0], bouncer);
    EXPECT_EQ(rider.BonusChargeLevel(), 0.0f);
    // Leaves time for the push to carry the rider past the ball before its side is checked.
    Run(1.0f);
    // Pushed off to the left of the ball (it stood right of the line), never through it.
    const engine::Vec3 past = rider.GetTransform().Position();
    EXPECT_GT(past.z, centre.z);
    EXPECT_LT(past.x, 0.0f);
}

}  // namespace
}  // namespace game
