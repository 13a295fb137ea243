#include <gtest/gtest.h>

#include "engine/anim/AnimationController.h"
#include "game/race/FinishLine.h"
#include "game/race/track/SkiLiftRig.h"
#include "game/rider/props/SkiLift.h"
#include "tests/game/race/RaceRig.h"

namespace game::testing {
namespace {

using S = GameStates;

// A race of real riders (frozen in the air: the test track scene has no ground)
// with a finish line whose lifts are rigs of two seats; the lifts' animation
// events are raised by hand.
class FinishLineRace : public ::testing::Test {
  protected:
    void SetUp() override {
        race.OpenMapChoice(2);
        race.Mode()->SetCurrentlySelectedMapIdx(laps == 1 ? 2 : 0);
        race.RaceFromMapChoice();
        ASSERT_EQ(race.State(), S::GAME);
        engine::Scene& scene = rig.runtime.Scenes().ActiveScene();
        engine::GameObject& lifts = scene.CreateObject("SkiLifts");
        auto prefab = [&](const char* name) -> engine::GameObject& {
            engine::GameObject& lift = lifts.CreateChild(name);
            SkiLiftRig::Build(lift, 2);
            return lift;
        };
        engine::GameObject& finishPrefab = prefab("SkiLiftFinish");
        engine::GameObject& startPrefab = prefab("SkiLiftStart");
        engine::GameObject& object = scene.CreateObject("FinishLine");
        object.SetActive(false);  // wakes with its fields set
        line = object.AddComponent<FinishLine>();
        line->skiliftPrefabFinish = &finishPrefab;
        line->skiliftPrefabStart = &startPrefab;
        line->queueWarpPos = &object.CreateChild("QueuePoint").GetTransform();
        line->copyLift = [this](engine::GameObject& original) -> SkiLift* {
            engine::GameObject& copy =
                original.GetTransform().Parent()->GetGameObject().CreateChild(original.Name());
            SkiLiftRig built = SkiLiftRig::Build(copy, 2);
            auto* lift = copy.AddComponent<SkiLift>();
            if (broken == BrokenLift::None) {
                lift->anim = built.chair->AddComponent<engine::AnimationController>();
            } else if (broken == BrokenLift::NoAnimation) {
                lift->seats = SkiLift::SeatsBelow(built.chair->GetTransform());
            }
            (&original == line->skiliftPrefabFinish.Get() ? finishLifts : startLifts).push_back(lift);
            return lift;
        };
        object.SetActive(true);
        rig.Frames(2);
    }
    PlayerController& Rider(int index) {
        return *static_cast<PlayerController*>(
            rig.Player(race.ids[static_cast<size_t>(index)]).PlayerController());
    }
    int Seat(int index) { return rig.Player(race.ids[static_cast<size_t>(index)]).PlayerId(); }
    void Cross(int index) { line->OnTriggerEnter(*Rider(index).RiderCollider()); }
    static void Raise(SkiLift* lift, std::string_view event) { lift->anim->OnEvent.Raise(event); }
    // The whole lift journey of the riders on the last finish lift: seated, moved
    // to a start lift and let off there.
    void RideLifts() {
        Raise(finishLifts.back(), "prepareSit");
        Raise(finishLifts.back(), "skiStop");
        Raise(finishLifts.back(), "sequenceComplete");
        rig.Seconds(2.0 + 0.5 + 0.1);  // transfer delay, half the lap transition
        ASSERT_FALSE(startLifts.empty());
        Raise(startLifts.back(), "prepareSit");  // the new lap begins
        for (size_t i = 0; i < race.ids.size(); ++i) {
            Rider(static_cast<int>(i)).geoAnim->OnEvent.Raise("SitSequenceOver");  // the riders stood up
        }
        Raise(startLifts.back(), "skiStop");
        Raise(startLifts.back(), "sequenceComplete");
        rig.Seconds(2.1);  // the start lift goes, the banner shows the lap
    }

    // How the lift copies are broken: no animation (their seats listed), or nothing at all.
    enum class BrokenLift { None, NoAnimation, NoAnimationNoSeats };
    BrokenLift broken = BrokenLift::None;
    int laps = 3;
    RaceRig race{false, true};
    GameRig& rig = race.rig;
    FinishLine* line = nullptr;
    std::vector<SkiLift*> finishLifts;
    std::vector<SkiLift*> startLifts;
};

TEST_F(FinishLineRace, ThreeLapsGoOverTheLiftsWithTheirBannersAndTheThirdCrossingFinishes) {
    EXPECT_EQ(line->BannerFor(Seat(0)).text, "Lap: 1/3");
    EXPECT_TRUE(line->skiliftPrefabFinish->ActiveSelf() == false);
    for (int lap = 1; lap <= 2; ++lap) {
        Cross(0);
        EXPECT_TRUE(Rider(0).Seated());
        Cross(0);                 // a seated rider's second entry is ignored
        rig.Seconds(0.95 + 1.1);  // settles, warps onto a fresh lift
        ASSERT_EQ(finishLifts.size(), static_cast<size_t>(lap));
        EXPECT_EQ(line->CurrentlyRunningSkilift(), finishLifts.back());
        RideLifts();
        EXPECT_EQ(line->CurrentlyRunningSkilift(), nullptr);
        EXPECT_FALSE(Rider(0).Seated());
        EXPECT_EQ(rig.Player(race.ids[0]).RaceData().GetLapsCount(), lap);
        EXPECT_EQ(race.Mode()->Standings().Laps(&Rider(0)), lap);
        EXPECT_EQ(line->BannerFor(Seat(0)).text, lap == 1 ? "Lap\n 2/3" : "Finish");
    }
    Cross(0);
    EXPECT_TRUE(rig.Player(race.ids[0]).RaceCompleted());
    rig.Frames(2);
    EXPECT_TRUE(Rider(0).MovementDisabed());
    EXPECT_FALSE(Rider(0).Seated());  // no lift after the finish
    EXPECT_EQ(finishLifts.size(), 2u);
    EXPECT_EQ(race.Mode()->GetPlayerPlacement(&Rider(0)), 1);
}

TEST_F(FinishLineRace, TheSecondRiderWalksInWhileTheLiftHasRoomElseWaitsForAFreshOne) {
    Cross(0);
    rig.Seconds(0.5);
    Cross(1);
    rig.Seconds(0.5 + 1.1);  // the first is seated on a new lift, the second walks to it
    ASSERT_EQ(finishLifts.size(), 1u);
    rig.Seconds(1.0 + 1.2);  // the walk to the queue point, then onto the seat
    EXPECT_EQ(finishLifts[0]->OccupiedSeatCount(), 2);
    RideLifts();
    EXPECT_EQ(rig.Player(race.ids[1]).RaceData().GetLapsCount(), 1);

    // Next lap: the first lift has started (taken) when the second rider arrives.
    Cross(0);
    rig.Seconds(0.95 + 1.1);
    Raise(finishLifts.back(), "prepareSit");
    SkiLift* loading = finishLifts.back();
    Cross(1);
    rig.Seconds(0.95 + 1.1);
    ASSERT_EQ(finishLifts.size(), 3u);  // a fresh copy for the second rider
    EXPECT_EQ(line->CurrentlyRunningSkilift(), loading);
    EXPECT_EQ(finishLifts[2]->OccupiedSeatCount(), 1);
    EXPECT_TRUE(Rider(1).Seated());
    rig.Seconds(3);
    EXPECT_EQ(line->CurrentlyRunningSkilift(), loading);  // still waits at the queue point
    Raise(loading, "skiStop");
    Raise(loading, "sequenceComplete");
    rig.Frames(2);
    EXPECT_EQ(line->CurrentlyRunningSkilift(), finishLifts[2]);
}

class OneLapFinishLine : public FinishLineRace {
  protected:
    OneLapFinishLine() { laps = 1; }
};

TEST_F(OneLapFinishLine, TheFirstCrossingFinishes) {
    EXPECT_EQ(line->BannerFor(Seat(0)).text, "Lap: 1/1");
    Cross(0);
    EXPECT_TRUE(rig.Player(race.ids[0]).RaceCompleted());
    rig.Seconds(2);
    EXPECT_TRUE(finishLifts.empty());
}

// A lift copy that cannot play (no animation) or has no seats must not hold the race
// open: its riders still get their laps, and the third crossing finishes.
class BrokenLiftRace : public FinishLineRace, public ::testing::WithParamInterface<int> {
  protected:
    BrokenLiftRace() { broken = GetParam() == 0 ? BrokenLift::NoAnimation : BrokenLift::NoAnimationNoSeats; }
};

TEST_P(BrokenLiftRace, TheRaceStillEnds) {
    AirPlayer& player = rig.Player(race.ids[0]);
    for (int lap = 1; lap <= 2; ++lap) {
        Cross(0);
        rig.Seconds(0.95 + 1.1 + 2.0 + 0.5 + 2.1);  // to the lift, the transfer delay, the start lift
        Rider(0).geoAnim->OnEvent.Raise("SitSequenceOver");  // the rider stood up
        rig.Frames(2);
        EXPECT_FALSE(Rider(0).Seated()) << "lap " << lap;
        EXPECT_EQ(player.RaceData().GetLapsCount(), lap);
        EXPECT_EQ(race.Mode()->Standings().Laps(&Rider(0)), lap);
        EXPECT_EQ(line->CurrentlyRunningSkilift(), nullptr);
        EXPECT_EQ(line->BannerFor(Seat(0)).text, lap == 1 ? "Lap\n 2/3" : "Finish");
    }
    Cross(0);
    EXPECT_TRUE(player.RaceCompleted());
    rig.Seconds(2);
    EXPECT_FALSE(player.IsReady());  // so the race can end
}

INSTANTIATE_TEST_SUITE_P(NoAnimationOrNoSeats, BrokenLiftRace, ::testing::Values(0, 1));

}  // namespace
}  // namespace game::testing
