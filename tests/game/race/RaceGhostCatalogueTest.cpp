#include <gtest/gtest.h>

#include <memory>

#include "game/ghosts/GhostController.h"
#include "game/ghosts/GhostRecorder.h"
#include "game/race/TrackGuide.h"
#include "game/rider/powerups/TrickPowerup.h"
#include "game/rider/tricks/TricksCollection.h"
#include "tests/game/race/RaceRig.h"

namespace game::testing {
namespace {

// On the built test track, riders and ghosts number tricks by the catalogue the track's boxes
// hand out: a rider holding a box's trick records its number, and a ghost of the recording
// decodes numbers with the same list, so the recorded trick plays back as that trick.
TEST(RaceGhostCatalogue, RidersRecordTheirBoxesTricksByNumberAndGhostsDecodeWithTheSameList) {
    RaceRig race(true, true);
    race.OpenMapChoice(1);
    race.Mode()->SetCurrentlySelectedMapIdx(0);
    race.RaceFromMapChoice();
    ASSERT_EQ(race.State(), GameStates::GAME);
    engine::Scene& scene = race.rig.runtime.Scenes().ActiveScene();
    const TrackGuide* guide = TrackGuide::In(scene);
    ASSERT_NE(guide, nullptr);
    ASSERT_NE(guide->tricks, nullptr);

    const TrickConfig* boxTrick = nullptr;
    for (const TrickPowerup* box : scene.FindComponents<TrickPowerup>()) {
        boxTrick = boxTrick != nullptr ? boxTrick : box->trick;
    }
    ASSERT_NE(boxTrick, nullptr) << "the test track has trick boxes";
    const std::uint8_t id = guide->tricks->GetTrickId(boxTrick);
    ASSERT_NE(id, 0);

    auto& rider = static_cast<PlayerController&>(*race.rig.Player(race.ids[0]).PlayerController());
    auto* recorder = rider.GetComponent<GhostRecorder>();
    ASSERT_NE(recorder, nullptr);
    ASSERT_TRUE(recorder->IsRecording());
    ASSERT_TRUE(rider.AcquireTrick(boxTrick));
    race.rig.Seconds(0.3);
    ASSERT_FALSE(recorder->CurrentRecording().recordedData.empty());
    EXPECT_EQ(recorder->CurrentRecording().recordedData.back().trickId, id);

    // A ghost of that recording, spawned by the game's hook at a free place.
    auto recording = std::make_shared<GhostData>(recorder->CurrentRecording());
    GhostController* ghost = RaceRig::RealRiders()->spawnGhost(recording, *rider.startPos.Get());
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->compatibleTricks, guide->tricks);
    EXPECT_EQ(ghost->compatibleTricks->GetTrickFromId(id), boxTrick);
}

}  // namespace
}  // namespace game::testing
