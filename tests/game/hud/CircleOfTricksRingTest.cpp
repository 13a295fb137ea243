#include <gtest/gtest.h>

#include "HudTestRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ui/hud/PlayerCircleOfTricks.h"

namespace game {
namespace {

// A rider in the middle of a trick.
class TrickingRider : public testing::FakeRider {
  public:
    float completeness = 0.0f;
    float GetCurrentTrickCompletenessRatio() const override { return completeness; }
};

struct RingFixture : testing::HudRig {
    TrickingRider& rider = *scene.CreateObject("Rider").AddComponent<TrickingRider>();
    TrickConfig trick;
    PlayerCircleOfTricks* ring = nullptr;

    RingFixture() {
        trick.color = engine::Color::Cyan();
        engine::GameObject& object = assets.circleOfTricks.Instantiate(rider.GetTransform());
        ring = object.AddComponent<PlayerCircleOfTricks>();
        ring->pc = &rider;
    }
};

TEST(CircleOfTricksRingTest, TrickProgressFillsTheRingThenAFailedLandingShowsTheOutline) {
    RingFixture f;
    f.Frames(2);
    EXPECT_EQ(f.ring->GetTransform().Parent(), nullptr) << "the ring follows by itself";
    EXPECT_FLOAT_EQ(f.ring->cvsGroup->Alpha(), 0.0f);

    f.rider.SetCurrentTrick(&f.trick);
    f.rider.completeness = 0.5f;
    f.Frames(2);  // progress keeps the ring shown from the next frame on
    EXPECT_TRUE(f.ring->circleOfTricks->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(f.ring->circleOfTricks->FillAmount(), 0.5f);
    EXPECT_EQ(f.ring->circleOfTricks->GetColor(), engine::Color::Cyan());
    EXPECT_GT(f.ring->cvsGroup->Alpha(), 0.9f);

    f.rider.SetCurrentTrick(nullptr);
    f.rider.completeness = 0.0f;
    f.rider.OnLand.Raise(false);
    f.Frames(1);
    EXPECT_TRUE(f.ring->Logic().FailActive());
    EXPECT_EQ(f.ring->circleOfTricksBg->GetColor(), f.ring->Logic().Settings().failOutlineColor);
    EXPECT_TRUE(f.ring->circleOfGrabs->GetGameObject().ActiveSelf());
    f.Frames(60);
    EXPECT_FLOAT_EQ(f.ring->cvsGroup->Alpha(), 0.0f) << "faded out";
}

TEST(CircleOfTricksRingTest, GoesWithItsRider) {
    RingFixture f;
    f.Frames(2);
    engine::GameObject* ringObject = &f.ring->GetGameObject();
    engine::Ref<engine::GameObject> ref(ringObject);
    engine::Destroy(&f.rider.GetGameObject());
    f.Frames(2);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace game
