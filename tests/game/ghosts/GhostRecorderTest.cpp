/*
 * Checks when a recorder takes samples, what starting and stopping do to its recording, and how a
 * rider's state becomes a snapshot. The fixture replaces the sample source with its own and calls
 * FixedUpdate by hand in steps of 0.02 s, so the timing depends on nothing else. MakeSnapshot is
 * tested directly with small catalogues. The last test sets no source and lets the recorder read a
 * real rider on the same object.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/MathOps.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/ghosts/GhostRecorder.h"
#include "game/race/track/TrackLayers.h"
#include "game/rider/PlayerController.h"
#include "game/rider/movement/RiderRig.h"
#include "game/rider/tricks/PosesCollection.h"
#include "game/rider/tricks/TricksCollection.h"
#include "tests/game/ghosts/GhostRiderSupport.h"

namespace game {
namespace {

class GhostRecorderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::GameObject& rider = runtime.Scenes().ActiveScene().CreateObject("Rider");
        recorder = rider.AddComponent<GhostRecorder>();
        recorder->snapshotRate = 0.1f;
        recorder->Awake();
        // Returns a copy of the fixture's sample and counts the calls, which lets a test prove
        // that a stopped recorder does not read the rider at all.
        recorder->SetSampleSource([this] {
            ++reads;
            return sample;
        });
    }

    // Steps of 0.02 s until the physics clock reaches `seconds`; the step numbers that sampled.
    std::vector<int> Run(int steps) {
        std::vector<int> sampledAt;
        for (int i = 1; i <= steps; ++i) {
            // A step has sampled if the recording grew during it, so no access to the recorder's
            // clock is needed.
            const size_t before = recorder->CurrentRecording().recordedData.size();
            recorder->FixedUpdate(0.02f);
            if (recorder->CurrentRecording().recordedData.size() > before) {
                sampledAt.push_back(i);
            }
        }
        return sampledAt;
    }

    engine::Runtime runtime;
    GhostRecorder* recorder = nullptr;
    GhostRiderSample sample;
    int reads = 0;
};

TEST_F(GhostRecorderTest, SamplesOnTheFirstStepAfterEachMultipleOfTheInterval) {
    // The first step samples at once. Step 5 lands on 0.1 itself and does not sample, but step 6
    // at 0.12 does.
    recorder->StartRecording();
    // 0.02, then the first steps past 0.1, 0.2, 0.3: steps 6, 11, 16.
    EXPECT_EQ(Run(16), (std::vector<int>{1, 6, 11, 16}));

    recorder->StartRecording();
    Run(3000);  // 60 s of physics
    const size_t count = recorder->CurrentRecording().recordedData.size();
    // 60 s at 0.1 s gives 600 samples plus the one at the start. The last one falls on the
    // boundary, where float rounding in the summed time may decide either way. Sampling every
    // fifth step from the previous sample would not drift, but a late one would, and this range
    // catches that.
    EXPECT_GE(count, 600u);
    EXPECT_LE(count, 601u);
    EXPECT_FLOAT_EQ(recorder->CurrentRecording().SnapshotRate(), 0.1f);
}

TEST_F(GhostRecorderTest, StopKeepsTheRecordingAndStartDiscardsIt) {
    EXPECT_TRUE(Run(10).empty()) << "nothing is sampled before the race starts";
    recorder->StartRecording();
    Run(11);
    recorder->StopRecording();
    EXPECT_FALSE(recorder->IsRecording());
    const int readsAtStop = reads;
    Run(50);
    // Eleven steps sample at 1, 6 and 11. The 50 steps after the stop add nothing.
    EXPECT_EQ(recorder->CurrentRecording().recordedData.size(), 3u);
    EXPECT_EQ(reads, readsAtStop);

    // Starting again empties the old recording at once, before any step, so a run worth keeping
    // has to be taken out first.
    recorder->StartRecording();
    EXPECT_TRUE(recorder->CurrentRecording().recordedData.empty());
}

TEST(GhostRecorderSnapshot, TakesPoseFlagsAndCatalogueNumbers) {
    auto backflip = std::make_shared<TrickConfig>();
    auto shifty = std::make_shared<TrickConfig>();
    auto melon = std::make_shared<PoseConfig>();
    // Catalogue numbers count from 1 in list order, so Shifty is 2 and Melon is 1. That leaves 0
    // free to mean none.
    const TricksCollection tricks(
        NumberedCollection<TrickConfig>({{"Backflip", backflip}, {"Shifty", shifty}}));
    const PosesCollection poses(NumberedCollection<PoseConfig>({{"Melon", melon}}));

    GhostRiderSample sample;
    sample.position = {3.0f, -2.5f, 140.0f};
    sample.rotation = engine::MathOps::AngleAxis(359.7f, engine::kVecUp);
    sample.trick = shifty.get();
    sample.pose = melon.get();
    sample.state.turnInput = 0.3f;
    sample.state.isGrounded = true;
    sample.state.totalBonusSpeedChargeValue = 0.2f;
    const GhostData::Snapshot snapshot = GhostRecorder::MakeSnapshot(sample, &tricks, &poses);

    EXPECT_EQ(snapshot.GetPosVector(), sample.position);
    // The heading is taken back out of a quaternion, so it must come out near 359.7 and not as a
    // small negative angle. The tolerance leaves room for half-precision rounding.
    EXPECT_NEAR(snapshot.GetRotDegrees(), 359.7f, 0.25f);
    EXPECT_EQ(snapshot.trickId, 2);
    EXPECT_EQ(snapshot.poseId, 1);
    // A turn of 0.3 sets the right flag, and a charge above zero sets the bonus flag.
    EXPECT_EQ(snapshot.inputField, GhostData::c_inputRight | GhostData::c_grounded | GhostData::c_hasBonus);

    // An asset outside the catalogue, or no catalogue, records as none.
    const auto stranger = std::make_shared<TrickConfig>();
    sample.trick = stranger.get();
    EXPECT_EQ(GhostRecorder::MakeSnapshot(sample, &tricks, nullptr).trickId, 0);
    // The sample still has a pose here, so the 0 comes from the missing catalogue alone.
    EXPECT_EQ(GhostRecorder::MakeSnapshot(sample, &tricks, nullptr).poseId, 0);
}

TEST(GhostRecorderOnARider, ReadsTheRiderOnItsObject) {
    TrackLayers::Ensure();
    engine::Runtime runtime;
    PlayerController& rider =
        RiderRig::Create(runtime.Scenes().ActiveScene(), testing::ShippedRiderTuning(), {2.0f, 5.0f, 9.0f},
                         engine::MathOps::AngleAxis(90.0f, engine::kVecUp));
    // No sample source is set, so the recorder has to find the rider on its own object.
    auto* recorder = rider.GetGameObject().AddComponent<GhostRecorder>();
    rider.SetTurnInput(0.3f);
    rider.SetBoostInput(true);
    recorder->StartRecording();
    // One step is enough, because the first step after a start always samples.
    recorder->FixedUpdate(0.02f);
    ASSERT_EQ(recorder->CurrentRecording().recordedData.size(), 1u);
    const GhostData::Snapshot& sample = recorder->CurrentRecording().recordedData[0];
    EXPECT_EQ(sample.GetHorizontalInput(), 1);
    EXPECT_TRUE(sample.IsBoosting());
    EXPECT_TRUE(sample.IsJumping()) << "the jump button drives the boost input";
    // Only the recorder has been stepped, not the physics, so the rider is still exactly where it
    // was created.
    EXPECT_EQ(sample.GetPosVector(), engine::Vec3(2.0f, 5.0f, 9.0f));
    EXPECT_NEAR(sample.GetRotDegrees(), 90.0f, 0.1f);
}

}  // namespace
}  // namespace game
