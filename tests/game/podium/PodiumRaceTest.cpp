// The end podium in whole races of the shipped game: the bots race on the shipped tracks with their
// backup ghosts, and the finishers go to the podium the track builder made.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/DataFolder.h"
#include "engine/assets/RunReport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiText.h"
#include "game/boot/BootGame.h"
#include "game/boot/GameSession.h"
#include "game/content/ColorsConfig.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/ghosts/GhostController.h"
#include "game/ghosts/GhostData.h"
#include "game/race/EndPodium.h"
#include "game/race/PodiumPlate.h"
#include "game/rider/PlayerController.h"
#include "game/rider/RiderOf.h"
#include "game/rider/RiderView.h"
#include "game/rider/camera/Cameraman.h"
#include "game/services/TimeText.h"

namespace game {
namespace {

const engine::DataFolder& Data() {
    static const engine::DataFolder data = engine::DataFolder::Open(SPLITSLOPE_SOURCE_DIR "/data").Value();
    return data;
}

// One race of the shipped game with bots, played until the closing camera has shown the podium for a
// while, watching who finished in which order and which finished riders were warped afterwards.
class PodiumRace {
  public:
    explicit PodiumRace(int bots, uint64_t seed) {
        // The riders are dressed from the main data folder (their cameras among the rest).
        engine::DataFolder::SetMain(&Data());
        GameBootSettings settings;
        settings.data = &Data();
        settings.memoryStorage = true;
        settings.bots = bots;
        settings.botMode = "single_race_mode";  // players who have done the tutorial, racing ghosts
        settings.seed = seed;
        settings.botsSkipIntro = true;
        settings.report = &report;
        std::string error;
        session = BootGame(runtime, settings, error);
        EXPECT_NE(session, nullptr) << error;
        if (!session) {
            return;
        }
        game = GameManager::Game();
        _stateSub = game->OnGameStateChange.Subscribe([this](GameStates state) {
            if (state == GameStates::END) {
                endAnnounced = true;
            }
        });
        _modeSub = game->OnModeChanged.Subscribe([this](GameMode& mode) {
            _finishSub =
                mode.onPlayerFinishedRace.Subscribe([this](AirPlayer& player, bool over, int placement) {
                    if (!over) {
                        return;
                    }
                    finishers[placement] = &player;
                    // From its finish on, a rider moved by a warp is counted (resets would be too).
                    if (PlayerController* rider = RiderOf(player)) {
                        _warpSubs.push_back(rider->OnWarpWithDelay.Subscribe(
                            [this, &player](float) { ++warpsAfterFinish[&player]; }));
                    }
                });
        });
        // The cheers at the end come 0.75 s apart, and 3 s after END the master bot goes on to the next race.
        for (int frame = 0, afterEnd = 0; frame < 60 * 60 * 10 && afterEnd < 150; ++frame) {
            runtime.Tick(1.0f / 60.0f);
            afterEnd += endAnnounced ? 1 : 0;
            if (const EndPodium* podium = EndPodium::Find()) {
                for (const RiderView* rider : podium->PodiumControllers()) {
                    if (rider->Action()) {
                        cheered.insert(rider);
                    }
                }
            }
        }
        session->RefreshReport();
    }
    ~PodiumRace() { engine::DataFolder::SetMain(nullptr); }

    engine::RunReport report;
    engine::Runtime runtime;
    std::unique_ptr<GameSession> session;
    GameManager* game = nullptr;
    bool endAnnounced = false;
    std::map<int, AirPlayer*> finishers;  // by placement among the players' finishes
    std::map<const AirPlayer*, int> warpsAfterFinish;
    std::set<const RiderView*> cheered;  // riders seen playing a gesture on the podium

  private:
    engine::Subscription _stateSub, _modeSub, _finishSub;
    std::vector<engine::Subscription> _warpSubs;
};

engine::Color SeatColour(int seat) {
    static const ColorsConfig colours = ColorsConfig::Load(Data(), "Content/Colors.json").Value();
    engine::Color colour;
    EXPECT_TRUE(colours.TryGetColor(seat, colour)) << seat;
    return colour;
}

// Four bots, no ghosts: the first three stand on the places of their ranks with their times, names in their
// seat colours and cups; the fourth is left where it stopped. At the end the closing camera has the screen.
TEST(PodiumRace, TheFirstThreeFinishersStandOnTheirPlacesAndTheFourthStaysWhereItStopped) {
    PodiumRace race(4, 7);
    ASSERT_NE(race.game, nullptr);
    ASSERT_TRUE(race.endAnnounced) << "the race never ended";
    ASSERT_EQ(race.finishers.size(), 4u);
    const EndPodium* podium = EndPodium::Find();
    ASSERT_NE(podium, nullptr);
    const std::vector<RiderView*> standing = podium->PodiumControllers();
    ASSERT_EQ(standing.size(), 3u);
    const nlohmann::json& stands = race.report.Json()["races"][0]["podium"];
    ASSERT_EQ(stands.size(), 3u) << race.report.Json()["races"].dump(2);
    for (int rank = 1; rank <= 3; ++rank) {
        SCOPED_TRACE(rank);
        const AirPlayer& player = *race.finishers.at(rank);
        PlayerController* rider = RiderOf(player);
        ASSERT_NE(rider, nullptr);
        EXPECT_EQ(standing[static_cast<size_t>(rank - 1)], rider) << "arrived in finishing order";
        const EndPodium::PodiumPlace& place = *podium->PlaceFor(rank);
        EXPECT_LT(glm::distance(rider->GetTransform().Position(), place.spawnPoint->Position()), 0.05f);
        EXPECT_TRUE(rider->IsKinematic());
        const std::string time = FormatRaceTime(player.RaceData().GetTotalRaceTime(false));
        EXPECT_EQ(place.timeText->Text(), time);
        EXPECT_EQ(place.timeText->GetColor(), SeatColour(player.PlayerId()));
        ASSERT_TRUE(place.nameText->Shown());
        EXPECT_EQ(place.nameText->ShownText(), player.Nickname());
        EXPECT_EQ(place.nameText->text->GetColor(), SeatColour(player.PlayerId()));
        EXPECT_TRUE(place.cup->ActiveSelf());
        EXPECT_EQ(race.warpsAfterFinish[&player], 1) << "warped to the podium once";
        // At the end the plates turn to the closing camera.
        EXPECT_EQ(place.nameText->Target(), &podium->endGameCamera->GetTransform());

        const nlohmann::json& stand = stands[static_cast<size_t>(rank - 1)];
        EXPECT_EQ(stand["rank"], rank);
        EXPECT_EQ(stand["name"], player.Nickname());
        EXPECT_EQ(stand["time"], time);
        EXPECT_EQ(stand["color"], SeatColour(player.PlayerId()).ToHex());
        EXPECT_EQ(stand["ghost"], false);
    }
    const AirPlayer& fourth = *race.finishers.at(4);
    EXPECT_EQ(race.warpsAfterFinish[&fourth], 0) << "no place for a fourth: it stays where it stopped";
    for (const EndPodium::PodiumPlace& place : podium->podiumPlaces) {
        EXPECT_GT(glm::distance(RiderOf(fourth)->GetTransform().Position(), place.spawnPoint->Position()),
                  3.0f);
    }

    ASSERT_NE(podium->endCameraCutscene.Get(), nullptr);
    EXPECT_TRUE(podium->endCameraCutscene->ActiveInHierarchy()) << "the closing camera shows the podium";
    for (const auto& [placement, player] : race.finishers) {
        const Cameraman* camera = RiderOf(*player)->CameramanInstance();
        ASSERT_NE(camera, nullptr);
        EXPECT_FALSE(camera->GetGameObject().ActiveSelf()) << "follow cameras are off at the end";
    }
}

// One bot and the track's backup ghosts: a ghost on the podium shows the recorded rider's name in the
// colour of the seat it raced in, and is visible again.
TEST(PodiumRace, AGhostOnThePodiumShowsItsRecordedNameInItsSeatColour) {
    PodiumRace race(1, 5);
    ASSERT_NE(race.game, nullptr);
    ASSERT_TRUE(race.endAnnounced) << "the race never ended";
    const EndPodium* podium = EndPodium::Find();
    ASSERT_NE(podium, nullptr);
    const nlohmann::json& stands = race.report.Json()["races"][0]["podium"];
    ASSERT_EQ(stands.size(), 3u) << race.report.Json()["races"].dump(2);
    const int playerSeat = race.finishers.at(race.finishers.begin()->first)->PlayerId();
    int ghosts = 0;
    for (const EndPodium::PodiumPlace& place : podium->podiumPlaces) {
        SCOPED_TRACE(place.rank);
        const nlohmann::json& stand = stands[static_cast<size_t>(place.rank - 1)];
        auto* ghost =
            dynamic_cast<GhostController*>(podium->PodiumControllers()[static_cast<size_t>(place.rank - 1)]);
        EXPECT_EQ(stand["ghost"], ghost != nullptr);
        if (ghost == nullptr) {
            continue;
        }
        ++ghosts;
        const GhostData::Metadata& recorded = ghost->Recording()->RecordingMetadata();
        EXPECT_NE(recorded.PlayerId, playerSeat) << "ghosts race in the free seats";
        const engine::Color colour = SeatColour(recorded.PlayerId);
        ASSERT_TRUE(place.nameText->Shown());
        EXPECT_EQ(place.nameText->ShownText(), recorded.playerName);
        EXPECT_EQ(place.nameText->text->GetColor(), colour);
        EXPECT_EQ(place.timeText->GetColor(), colour);
        EXPECT_EQ(place.timeText->Text(), FormatRaceTime(recorded.duration));
        EXPECT_GT(ghost->VisibilityValue(), 0.9f) << "made visible on the podium";
        // It stands on its step as a player's rider does: stopped, board put away, cheering.
        EXPECT_LT(glm::distance(ghost->GetTransform().Position(), place.spawnPoint->Position()), 0.05f);
        EXPECT_FALSE(ghost->IsReplaying());
        EXPECT_TRUE(ghost->MovementDisabed());
        ASSERT_NE(ghost->GetCurrentBoard(), nullptr);
        EXPECT_FALSE(ghost->GetCurrentBoard()->ActiveSelf()) << "its board is put away";
        EXPECT_TRUE(race.cheered.contains(ghost)) << "it cheers";
        EXPECT_EQ(stand["name"], recorded.playerName);
        EXPECT_EQ(stand["color"], colour.ToHex());
    }
    EXPECT_GE(ghosts, 2) << "one bot and three ghosts share the three places";
}

}  // namespace
}  // namespace game
