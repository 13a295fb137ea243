#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "game/ghosts/GhostController.h"
#include "game/race/GhostRiderSpawn.h"
#include "game/rider/animation/RiderAnimation.h"
#include "game/rider/visual/MultiWorldHelper.h"
#include "game/services/WorldLayers.h"
#include "tests/game/rider_movement/RiderFixture.h"

namespace game::test {
namespace {

using engine::Vec3;
using G = GhostData;

// Ghosts as the race spawns them (the shipped tuning and rider animation, decoding with the
// shipped catalogue) over a ground box, replaying hand-made recordings at 0.1 s a sample.
class GhostRiderTest : public RiderFixture {
  protected:
    void SetUp() override {
        RiderFixture::SetUp();
        Restart();
        physics();
    }

    static std::shared_ptr<const engine::AnimationControllerData> Animation() {
        static const auto animation = *RiderAnimation::Load(Data());
        return animation;
    }

    GhostController& Spawn(std::shared_ptr<const GhostData> recording) {
        engine::GameObject& start = scene().CreateObject("SpawnPoint_0");
        start.GetTransform().SetPosition(recording->recordedData.front().GetPosVector());
        GhostController* ghost =
            SpawnGhostRider(start.GetTransform(), ShippedTuning(), recording, Animation());
        EXPECT_NE(ghost, nullptr);
        ghost->compatibleTricks = &ShippedAssets().tricks;
        ghost->compatiblePoses = &ShippedAssets().poses;
        return *ghost;
    }

    // One sample per entry: flags, trick number and position (heading 0, riding down +Z).
    struct Sample {
        std::uint16_t flags;
        std::uint8_t trickId;
        Vec3 position;
    };
    static std::shared_ptr<GhostData> Recording(const std::vector<Sample>& samples) {
        auto data = std::make_shared<GhostData>(0.1f);
        for (const Sample& s : samples) {
            G::Snapshot snapshot;
            snapshot.inputField = s.flags;
            snapshot.trickId = s.trickId;
            snapshot.SetPosVector(s.position);
            data->recordedData.push_back(snapshot);
        }
        return data;
    }

    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / c_step + 0.5f); ++i) {
            runtime->Tick(c_step);
        }
    }
};

// A recorded jump with a trick held and a spin, and its landing: the ghost shows the trick (its
// model turns by the trick's spins) but judges and earns nothing, so it raises none of the
// rider's own jump, trick, spin or landing events; the held trick coming and going it does tell.
TEST_F(GhostRiderTest, AReplayedJumpTrickAndLandingRaiseNoneOfTheRidersOutcomeEvents) {
    Ground(layers.track, Vec3(0.0f));
    std::vector<Sample> samples;
    for (int i = 0; i < 30; ++i) {
        const bool air = i >= 5 && i < 20;
        std::uint16_t flags = air ? G::c_inputTrick | G::c_inputRight : G::c_grounded;
        const float z = static_cast<float>(i) * 2.0f;
        samples.push_back({flags, static_cast<std::uint8_t>(air ? 1 : 0), Vec3(0.0f, air ? 3.0f : 0.0f, z)});
    }
    GhostController& ghost = Spawn(Recording(samples));
    int outcomes = 0, acquired = 0, removed = 0;
    std::vector<engine::Subscription> subs;
    subs.push_back(ghost.OnLand.Subscribe([&](bool) { ++outcomes; }));
    subs.push_back(
        ghost.OnTrickSuccess.Subscribe([&](const TrickConfig*, const PoseConfig*, float) { ++outcomes; }));
    subs.push_back(ghost.OnSpinSuccess.Subscribe([&](float, float) { ++outcomes; }));
    subs.push_back(ghost.OnStartJump.Subscribe([&] { ++outcomes; }));
    subs.push_back(ghost.OnNewTrickStart.Subscribe([&](const TrickConfig*) { ++outcomes; }));
    subs.push_back(ghost.OnTrickAcquired.Subscribe([&](const TrickConfig*) { ++acquired; }));
    subs.push_back(ghost.OnTrickRemoved.Subscribe([&](const TrickConfig*) { ++removed; }));

    ghost.PlayGhostData();
    float mostTrickTurn = 0.0f;
    for (int frame = 0; frame < 125; ++frame) {  // 2.5 s: the landing and a few samples after it
        runtime->Tick(c_step);
        mostTrickTurn = std::max(mostTrickTurn, glm::degrees(glm::angle(ghost.trickRoot->LocalRotation())));
    }
    EXPECT_EQ(outcomes, 0);
    EXPECT_EQ(acquired, 1);
    EXPECT_EQ(removed, 1);
    EXPECT_GT(mostTrickTurn, 90.0f) << "the backflip turns the model";
    EXPECT_TRUE(ghost.IsGrounded());
    EXPECT_EQ(glm::angle(ghost.trickRoot->LocalRotation()), 0.0f) << "the touchdown ends the trick's turn";
}

// During playback the rider's ground line under the ghost gives its track normal (held within
// the rider's largest tilt), as it gives a rider's.
TEST_F(GhostRiderTest, TheTrackNormalFollowsTheSnowUnderThePlayback) {
    struct Case {
        float slope, expected;
    };
    for (const Case c : {Case{12.0f, 12.0f}, Case{45.0f, ShippedTuning().groundNormalMaxAngle}}) {
        SCOPED_TRACE(c.slope);
        Restart();
        physics();
        Ground(layers.track, Vec3(0.0f), c.slope);
        std::vector<Sample> samples;
        const float drop = std::tan(glm::radians(c.slope));
        for (int i = 0; i < 12; ++i) {
            const float z = static_cast<float>(i);
            samples.push_back({G::c_grounded, 0, Vec3(0.0f, -z * drop + 0.05f, z)});
        }
        GhostController& ghost = Spawn(Recording(samples));
        EXPECT_EQ(ghost.TrackNormal(), engine::kVecUp);
        ghost.PlayGhostData();
        Run(0.6f);
        ASSERT_TRUE(ghost.IsReplaying());
        EXPECT_NEAR(engine::MathOps::Angle(engine::kVecUp, ghost.TrackNormal()), c.expected, 0.5f);
    }
}

// The model is driven by what the recording shows: its motion, its ground contact and its
// held jump button (the charge tuck), not by a rider's physics that the ghost does not have.
TEST_F(GhostRiderTest, ItsModelIsDrivenByTheRecordedMotion) {
    Ground(layers.track, Vec3(0.0f));
    std::vector<Sample> samples;
    for (int i = 0; i < 20; ++i) {
        const float t = static_cast<float>(i);
        samples.push_back(
            {G::c_grounded | G::c_inputJump | G::c_inputBoost, 0, Vec3(0.6f * t, 0.0f, 1.8f * t)});
    }
    GhostController& ghost = Spawn(Recording(samples));
    ghost.PlayGhostData();
    Run(1.0f);
    const engine::AnimationController& anim = *ghost.geoAnim;
    const float speed = glm::length(Vec3(6.0f, 0.0f, 18.0f));
    EXPECT_NEAR(ghost.GetAbsoluteHorizontalSpeedValue(), speed, 1e-3f);
    EXPECT_NEAR(anim.Number("HorizontalSpeed"), speed / ShippedTuning().maxBaseHorizontalVelocity, 1e-3f);
    EXPECT_LT(anim.Number("Turn"), -1.0f) << "moving to the right of its heading: carving";
    EXPECT_TRUE(anim.Flag("IsGrounded"));
    EXPECT_GT(ghost.GetDragFactor(), 0.2f);
    EXPECT_GT(anim.LayerWeight(1), 0.5f) << "the held jump button tucks for the charge";
}

// The world helper puts its parts on one player's private layers; a ghost told no player keeps
// them where they are, on the shared world every camera draws.
TEST_F(GhostRiderTest, SetWorldLayersMovesOnlyTheHelpersPartsAndOnlyForAPlayer) {
    WorldLayers::EnsureDefined();
    Ground(layers.track, Vec3(0.0f));
    GhostController& ghost = Spawn(Recording({{G::c_grounded, 0, Vec3(0.0f)},
                                              {G::c_grounded, 0, Vec3(0.0f)},
                                              {G::c_grounded, 0, Vec3(0.0f)},
                                              {G::c_grounded, 0, Vec3(0.0f)}}));
    ASSERT_NE(ghost.worldHelper.Get(), nullptr) << "the spawn gives it one";
    ghost.worldHelper->worldParents.push_back(ghost.geometryRoot);
    engine::GameObject& model = ghost.geometryRoot->GetGameObject();
    const int shared = model.Layer();

    struct Seat : IPlayerSeat {
        int PlayerId() const override { return 2; }
    } seat;
    ghost.SetWorldLayers(nullptr);
    EXPECT_EQ(model.Layer(), shared);
    ghost.SetWorldLayers(&seat);
    EXPECT_EQ(model.Layer(), WorldLayers::GetWorldLayer(2));
    EXPECT_EQ(ghost.trickRoot->GetGameObject().Layer(), WorldLayers::GetWorldLayer(2)) << "the whole part";
    EXPECT_EQ(ghost.GetGameObject().Layer(), shared) << "parts not listed stay shared";
}

}  // namespace
}  // namespace game::test
