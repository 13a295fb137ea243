// The tracker on a real rider (no game manager: it sets up at once) fed the rider's own events.
#include <gtest/gtest.h>

#include "game/rider/tricks/TrickConfig.h"
#include "game/telemetry/PlayerTracker.h"
#include "tests/game/rider_movement/RiderFixture.h"

namespace game::test {
namespace {

class PlayerTrackerTest : public RiderFixture {
  protected:
    void SetUp() override {
        RiderFixture::SetUp();
        Ground(layers.track, engine::Vec3(0.0f));
        rider = &Rider(engine::Vec3(0.0f, 0.05f, 0.0f));
        tracker = rider->GetGameObject().AddComponent<PlayerTracker>();
        Run(c_step);
        ASSERT_TRUE(tracker->IsSetUp());
    }
    const TrickConfig* Trick(std::uint8_t id) const { return ShippedAssets().tricks.GetTrickFromId(id); }

    PlayerController* rider = nullptr;
    PlayerTracker* tracker = nullptr;
};

TEST_F(PlayerTrackerTest, SeventyFailedLandingsStoreFiftyNineItemsYetRaiseEveryOne) {
    int raised = 0;
    auto sub = tracker->OnFailTracked.Subscribe([&](PlayerTracker&, const TrackedData::Fail&) { ++raised; });
    for (int i = 0; i < 70; ++i) {
        rider->OnLand.Raise(false);
    }
    EXPECT_EQ(tracker->Data().fails.size(), 59u);
    EXPECT_EQ(raised, 70);
    // Without a player the record has no player fields and its fails no input flags.
    EXPECT_EQ(tracker->AssignedPlayer(), nullptr);
    EXPECT_EQ(tracker->Data().playerUuid, "");
    EXPECT_FALSE(tracker->Data().fails.front().trickInput);
    EXPECT_FALSE(tracker->Data().fails.front().spinInput);
}

TEST_F(PlayerTrackerTest, TheBudgetIsSharedByResetsFailsSpinsAndTricks) {
    const TrickConfig* trick = Trick(1);
    ASSERT_NE(trick, nullptr);
    for (int i = 0; i < 20; ++i) {
        rider->OnReset.Raise();
        rider->OnTrickSuccess.Raise(trick, nullptr, 1.0f);
        rider->OnSpinSuccess.Raise(360.0f, 1.0f);
        rider->OnLand.Raise(false);  // a fail, then the spin and the trick it closes
    }
    const TrackedData& data = tracker->Data();
    EXPECT_EQ(data.resets.size() + data.fails.size() + data.spins.size() + data.tricks.size(), 59u);
    // Items are stored in the order they close: the 59th is the 15th round's spin.
    EXPECT_EQ(data.resets.size(), 15u);
    EXPECT_EQ(data.fails.size(), 15u);
    EXPECT_EQ(data.spins.size(), 15u);
    EXPECT_EQ(data.tricks.size(), 14u);
}

TEST_F(PlayerTrackerTest, CombosCountTheSameTrickAndStartAgainAfterAnother) {
    const TrickConfig* a = Trick(1);
    const TrickConfig* b = Trick(2);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a->trickName, b->trickName);
    const PoseConfig* pose = ShippedAssets().poses.GetFromId(1);

    rider->OnTrickSuccess.Raise(a, nullptr, 2.0f);
    rider->OnTrickSuccess.Raise(a, pose, 3.5f);
    rider->OnLand.Raise(true);
    rider->OnTrickSuccess.Raise(a, nullptr, 1.0f);
    rider->OnTrickSuccess.Raise(b, nullptr, 1.0f);
    rider->OnSpinSuccess.Raise(540.7f, 2.6f);
    rider->OnLand.Raise(false);

    const TrackedData& data = tracker->Data();
    ASSERT_EQ(data.tricks.size(), 2u);
    EXPECT_EQ(data.tricks[0].combo, 2);
    EXPECT_EQ(data.tricks[0].trickId, a->trickName);
    EXPECT_EQ(data.tricks[0].grab, pose != nullptr);
    EXPECT_TRUE(data.tricks[0].result);
    EXPECT_EQ(data.tricks[0].abstractType, static_cast<int>(a->abstractType));
    EXPECT_EQ(data.tricks[1].combo, 1);
    EXPECT_EQ(data.tricks[1].trickId, b->trickName);
    EXPECT_FALSE(data.tricks[1].result);
    ASSERT_EQ(data.spins.size(), 1u);
    EXPECT_EQ(data.spins[0].totalDegrees, 540);
    EXPECT_FALSE(data.spins[0].result);
    // Boost: the safe landing earned 5.5 (5), the failed one nothing; tricks 5 + 2, spins 2.
    EXPECT_EQ(data.totalBoostGenerated, 5);
    EXPECT_EQ(data.totalBoostFromTricks, 7);
    EXPECT_EQ(data.totalBoostFromSpins, 2);
}

}  // namespace
}  // namespace game::test
