#include <gtest/gtest.h>

#include <memory>

#include "game/ghosts/GhostController.h"
#include "game/ghosts/GhostRecorder.h"
#include "game/rider/RiderOf.h"
#include "tests/game/race/RaceRig.h"

namespace game::testing {
namespace {

// The standings ask the game's hook whether each rider they track sits on a lift, the ghosts
// among them: a ghost the recording puts on a seat counts as seated, as a player's rider does.
TEST(GhostSeat, TheStandingsSeeAGhostOnALiftSeatAsSeated) {
    RaceRig race(true, true);
    race.OpenMapChoice(1);
    race.Mode()->SetCurrentlySelectedMapIdx(0);
    race.RaceFromMapChoice();
    ASSERT_EQ(race.State(), GameStates::GAME);
    PlayerController* rider = RiderOf(race.rig.Player(race.ids[0]));
    ASSERT_NE(rider, nullptr);
    race.rig.Seconds(0.5);
    auto* recorder = rider->GetComponent<GhostRecorder>();
    ASSERT_NE(recorder, nullptr);
    auto recording = std::make_shared<GhostData>(recorder->CurrentRecording());
    GhostController* ghost = RaceRig::RealRiders()->spawnGhost(recording, *rider->startPos.Get());
    ASSERT_NE(ghost, nullptr);

    const auto& seated = RaceRig::RealRiders()->seated;
    EXPECT_FALSE(seated(*ghost));
    ghost->SetSeated(true);
    EXPECT_TRUE(seated(*ghost));
    rider->SetSeated(true);
    EXPECT_TRUE(seated(*rider));
}

}  // namespace
}  // namespace game::testing
