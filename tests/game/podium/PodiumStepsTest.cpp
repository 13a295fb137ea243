// The podium's steps in the single race, on the shipped test track with the game's riders: when a finisher
// is sent there, what it looks like when it arrives, what happens to ranks it has no place for, and the end.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UiText.h"
#include "game/race/EndPodium.h"
#include "game/race/PodiumPlate.h"
#include "game/rider/RiderOf.h"
#include "game/rider/camera/Cameraman.h"
#include "game/rider/camera/CameramanProfile.h"
#include "game/services/TimeText.h"
#include "tests/game/race/RaceRig.h"

namespace game::testing {
namespace {

using S = GameStates;

// A race on the test track with real riders, stopped where they are (as the finish line stops finishers),
// and the players' arrivals at the end of their race as the screens are told of them.
class PodiumInRace : public ::testing::Test {
  protected:
    // The riders are dressed (body, board, follow camera) from the main data folder.
    void SetUp() override { engine::DataFolder::SetMain(&RaceRig::SourceData()); }
    void TearDown() override { engine::DataFolder::SetMain(nullptr); }

    void Race(int players) {
        race.OpenMapChoice(players);
        race.Mode()->SetCurrentlySelectedMapIdx(0);
        race.RaceFromMapChoice();
        ASSERT_EQ(race.State(), S::GAME);
        podium = EndPodium::Find();
        ASSERT_NE(podium, nullptr);
        for (int id : race.ids) {
            PlayerController& rider = Rider(id);
            rider.SetMovementDisabed(true);
            rider.SetIsKinematic(true);
        }
        arrivalsSub = race.Mode()->OnPlayerArrivedAtEnd.Subscribe([this](AirPlayer& player, int placement) {
            arrivals.push_back({&player, placement});
        });
    }
    PlayerController& Rider(int id) {
        return static_cast<PlayerController&>(*rig.Player(id).PlayerController());
    }
    void Finish(int id) {
        while (race.Cross(id)) {
        }
    }

    RaceRig race{true, true};
    GameRig& rig = race.rig;
    EndPodium* podium = nullptr;
    struct Arrival {
        AirPlayer* player;
        int placement;
        bool operator==(const Arrival&) const = default;
    };
    std::vector<Arrival> arrivals;
    engine::Subscription arrivalsSub;
};

// The finisher goes endWaitFinishLine after its finish, stands there half the 0.75 s warp later, and only
// then does its finish panel come up; its camera comes round to look at it with the podium's profile.
TEST_F(PodiumInRace, AFinisherIsSentToItsPlaceAfterTheFinishWaitAndItsPanelShowsOnArrival) {
    Race(2);
    const int first = race.ids[1];
    PlayerController& rider = Rider(first);
    rider.SetIsGoofy(true);
    const engine::Vec3 stopped = rider.GetTransform().Position();
    rig.Seconds(4);
    Finish(first);
    const EndPodium::PodiumPlace& place = *podium->PlaceFor(1);
    rig.Seconds(1.25 + 0.3);
    EXPECT_LT(glm::distance(rider.GetTransform().Position(), stopped), 1e-3f) << "still where it stopped";
    EXPECT_TRUE(arrivals.empty());
    EXPECT_FALSE(place.nameText->Shown());
    EXPECT_FALSE(place.cup->ActiveSelf());
    rig.Seconds(0.1);
    EXPECT_LT(glm::distance(rider.GetTransform().Position(), place.spawnPoint->Position()), 1e-3f);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0], (Arrival{&rig.Player(first), 1}));
    EXPECT_EQ(place.timeText->Text(), FormatRaceTime(rig.Player(first).RaceData().GetTotalRaceTime(false)));
    EXPECT_EQ(place.nameText->ShownText(), rig.Player(first).Nickname());
    EXPECT_TRUE(place.cup->ActiveSelf());
    EXPECT_EQ(podium->PodiumControllers(), std::vector<RiderView*>{&rider});
    // Put away, cheering, frozen, in the regular stance that faces the track.
    ASSERT_NE(rider.GetCurrentBoard(), nullptr);
    EXPECT_FALSE(rider.GetCurrentBoard()->ActiveSelf());
    EXPECT_TRUE(rider.Action());
    EXPECT_TRUE(rider.MovementDisabed());
    EXPECT_TRUE(rider.IsKinematic());
    EXPECT_FALSE(rider.IsGoofy());
    const Cameraman& camera = *rider.CameramanInstance();
    EXPECT_EQ(camera.targetTransform.Get(), place.spawnPoint.Get());
    EXPECT_EQ(camera.overrideLookAtTransform.Get(), podium->cameraPov.Get());
    ASSERT_NE(podium->overrideProfile, nullptr) << "the race track's podium has its camera profile";
    EXPECT_EQ(camera.defaultProfile, podium->overrideProfile);
    EXPECT_TRUE(camera.UsedAsCutsceneCamera()) << "a scripted view: the racing framing leaves it alone";
    EXPECT_EQ(place.nameText->Target(), place.cameraPov.Get()) << "the plate turns to the rider's camera";
}

// What the podium refuses leaves the rider where it is: a rank with no place, a rider already there; -1
// takes the mode's placement.
TEST_F(PodiumInRace, RanksWithoutAPlaceAndRidersAlreadyThereStayWhereTheyAre) {
    Race(2);
    const int first = race.ids[0];
    const int second = race.ids[1];
    rig.Seconds(2);
    Finish(first);
    rig.Seconds(2);  // on its place
    PlayerController& onPodium = Rider(first);
    PlayerController& other = Rider(second);
    const engine::Vec3 otherAt = other.GetTransform().Position();
    struct Case {
        const char* what;
        PlayerController* rider;
        int rank;
        bool placed;
    };
    const Case cases[] = {
        {"a rank beyond the podium", &other, 4, false},
        {"no such rank", &other, 0, false},
        {"already on the podium", &onPodium, 2, false},
        {"the mode's placement of a rider still racing", &other, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int warped = 0;
        EXPECT_EQ(
            podium->PlaceControllerOnPodium(*c.rider, engine::Color::White(), c.rank, [&] { ++warped; }),
            c.placed);
        rig.Seconds(0.5);
        EXPECT_EQ(warped, c.placed ? 1 : 0);
    }
    EXPECT_LT(glm::distance(onPodium.GetTransform().Position(), podium->PlaceFor(1)->spawnPoint->Position()),
              1e-3f);
    // The second rider still races: its live placement is 2, and it stands on the second place now.
    EXPECT_GT(glm::distance(otherAt, podium->PlaceFor(2)->spawnPoint->Position()), 1.0f);
    EXPECT_LT(glm::distance(other.GetTransform().Position(), podium->PlaceFor(2)->spawnPoint->Position()),
              1e-3f);
}

// When END is announced the follow cameras are off, the closing camera shows the podium, the plates turn to
// it and the riders on the podium cheer once more, one every 0.75 s in their order of arrival.
TEST_F(PodiumInRace, AtTheEndTheClosingCameraTakesOverAndThePodiumCheersInTurn) {
    Race(2);
    rig.Seconds(2);
    Finish(race.ids[1]);
    rig.Seconds(1);
    Finish(race.ids[0]);
    bool announced = false;
    auto sub = rig.manager->OnGameStateChange.Subscribe([&](GameStates state) {
        if (state != S::END) {
            return;
        }
        announced = true;
        for (RiderView* rider : podium->PodiumControllers()) {
            RiderOf(*rider)->SetAction(false);  // the arrival's cheer is over
        }
    });
    for (int frame = 0; frame < 600 && !announced; ++frame) {
        rig.Frames(1);
    }
    ASSERT_TRUE(announced);
    const std::vector<RiderView*> riders = podium->PodiumControllers();
    ASSERT_EQ(riders, (std::vector<RiderView*>{&Rider(race.ids[1]), &Rider(race.ids[0])}));
    EXPECT_TRUE(podium->endCameraCutscene->ActiveSelf());
    for (int id : race.ids) {
        EXPECT_FALSE(Rider(id).CameramanInstance()->GetGameObject().ActiveSelf());
    }
    for (const EndPodium::PodiumPlace& place : podium->podiumPlaces) {
        EXPECT_EQ(place.nameText->Target(), &podium->endGameCamera->GetTransform());
    }
    rig.Seconds(0.7);
    EXPECT_FALSE(riders[0]->Action());
    rig.Seconds(0.1);
    EXPECT_TRUE(riders[0]->Action());
    EXPECT_FALSE(riders[1]->Action());
    rig.Seconds(0.75);
    EXPECT_TRUE(riders[1]->Action());
}

// A track without a podium ends its races as before: each finish panel comes up at the finish.
TEST(PodiumStepsWithoutPodium, FinishPanelsComeUpAtTheFinishAndTheRaceEnds) {
    RaceRig race;  // its track has no "EndPodium"
    race.OpenMapChoice(2);
    race.Mode()->SetCurrentlySelectedMapIdx(0);
    race.RaceFromMapChoice();
    ASSERT_EQ(race.State(), S::GAME);
    EXPECT_EQ(EndPodium::Find(), nullptr);
    std::vector<int> arrivals;
    auto sub = race.Mode()->OnPlayerArrivedAtEnd.Subscribe(
        [&](AirPlayer&, int placement) { arrivals.push_back(placement); });
    for (int id : race.ids) {
        while (race.Cross(id)) {
        }
        EXPECT_EQ(arrivals.size(), static_cast<size_t>(id == race.ids[0] ? 1 : 2));
    }
    EXPECT_EQ(arrivals, (std::vector<int>{1, 2}));
    race.rig.Seconds(1.3);
    EXPECT_EQ(race.State(), S::END);
}

}  // namespace
}  // namespace game::testing
