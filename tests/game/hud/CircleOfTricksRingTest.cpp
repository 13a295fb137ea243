/*
 * Checks the ring that shows a rider's trick progress, and the HUD slot that shows the same trick
 * by name. The tests feed a fake rider by hand: a trick pointer and a completeness go in, some
 * frames are ticked, and then the fill, colour, picture and alpha of the widgets are read back.
 * Changes need a frame to reach the widgets, so a Frames call stands between setting the rider and
 * checking the result. The ring leaves its rider's hierarchy at the start, which is why following,
 * facing the camera and disappearing with the rider are tested apart.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "HudTestRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ui/hud/PlayerCircleOfTricks.h"
#include "game/ui/hud/PlayerHud.h"

namespace game {
namespace {

// A rider in the middle of a trick.
class TrickingRider : public testing::FakeRider {
  public:
    float completeness = 0.0f;
    engine::Ref<engine::Transform> cameraUI;  // the rider's interface camera
    float GetCurrentTrickCompletenessRatio() const override { return completeness; }
    engine::Transform* CameraInstanceUI() const override { return cameraUI.Get(); }
};

// The HudRig base is built first, so the scene and the loaded assets exist when the rider and the
// ring are made from them.
struct RingFixture : testing::HudRig {
    TrickingRider& rider = *scene.CreateObject("Rider").AddComponent<TrickingRider>();
    TrickConfig trick;
    PlayerCircleOfTricks* ring = nullptr;

    // The rider and its camera are linked before a test ticks any frame, so the ring's first
    // update already finds both.
    RingFixture() {
        trick.color = engine::Color::Cyan();
        engine::GameObject& object = assets.circleOfTricks.Instantiate(rider.GetTransform());
        ring = object.AddComponent<PlayerCircleOfTricks>();
        ring->pc = &rider;
        engine::Transform& camera = scene.CreateObject("CameraUI").GetTransform();
        camera.SetPosition({0.0f, 2.0f, -6.0f});
        // Turned by 20 degrees so that a ring left at its default rotation cannot pass for one
        // that faces the camera.
        camera.SetRotation(glm::angleAxis(glm::radians(20.0f), engine::kVecUp));
        rider.cameraUI = &camera;
    }
};

TEST(CircleOfTricksRingTest, TrickProgressFillsTheRingThenAFailedLandingShowsTheOutline) {
    RingFixture f;
    f.Frames(2);
    EXPECT_EQ(f.ring->GetTransform().Parent(), nullptr) << "the ring follows by itself";
    EXPECT_FLOAT_EQ(f.ring->cvsGroup->Alpha(), 0.0f);

    for (const engine::UiImage* round : {f.ring->circleOfTricks.Get(), f.ring->circleOfTricksBg.Get()}) {
        ASSERT_NE(round, nullptr);
        EXPECT_NE(round->GetTexture(), nullptr) << "drawn from the round sprite, not as a square";
    }

    f.rider.SetCurrentTrick(&f.trick);
    f.rider.completeness = 0.5f;
    f.Frames(2);  // progress keeps the ring shown from the next frame on
    EXPECT_TRUE(f.ring->circleOfTricks->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(f.ring->circleOfTricks->FillAmount(), 0.5f);
    EXPECT_EQ(f.ring->circleOfTricks->GetColor(), engine::Color::Cyan());
    EXPECT_GT(f.ring->cvsGroup->Alpha(), 0.9f);

    // The trick is dropped before the failed landing is raised, so what shows afterwards comes
    // from the failure and not from progress.
    f.rider.SetCurrentTrick(nullptr);
    f.rider.completeness = 0.0f;
    f.rider.OnLand.Raise(false);
    f.Frames(1);
    EXPECT_TRUE(f.ring->Logic().FailActive());
    EXPECT_EQ(f.ring->circleOfTricksBg->GetColor(), f.ring->Logic().Settings().failOutlineColor);
    EXPECT_TRUE(f.ring->circleOfGrabs->GetGameObject().ActiveSelf());
    // One second at 60 frames a second.
    f.Frames(60);
    EXPECT_FLOAT_EQ(f.ring->cvsGroup->Alpha(), 0.0f) << "faded out";
}

TEST(CircleOfTricksRingTest, TheHeldTricksPictureStandsInTheRingWhileTheTrickRuns) {
    RingFixture f;
    const engine::DataFolder* main = engine::DataFolder::Main();
    // The icon path is looked up through the process-wide main data folder, so the rig's folder
    // stands in for it during this test.
    engine::DataFolder::SetMain(&f.data);
    f.trick.icon = "Icons/Tricks/Rodeo.png";  // drawn by the thumbnails tool
    f.Frames(2);
    ASSERT_NE(f.ring->trickIcon.Get(), nullptr);
    EXPECT_FALSE(f.ring->trickIcon->GetGameObject().ActiveSelf()) << "no trick, no picture";
    f.rider.SetCurrentTrick(&f.trick);
    f.rider.completeness = 0.5f;
    f.Frames(2);
    EXPECT_TRUE(f.ring->trickIcon->GetGameObject().ActiveSelf());
    EXPECT_NE(f.ring->trickIcon->GetTexture(), nullptr);
    TrickConfig unpictured;
    unpictured.icon = "Icons/Tricks/Missing.png";
    f.rider.SetCurrentTrick(&unpictured);
    f.Frames(1);
    EXPECT_FALSE(f.ring->trickIcon->GetGameObject().ActiveSelf()) << "without a picture the ring alone";
    // The rig's folder dies with the fixture, so the global pointer goes back to the earlier one
    // before that.
    engine::DataFolder::SetMain(main);
}

TEST(CircleOfTricksRingTest, FacesTheInterfaceCameraAndRestsOnceTheCameraIsGone) {
    RingFixture f;
    f.Frames(2);
    const engine::Quat facing = f.rider.cameraUI->Rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
    // of 0.9999 allows a turn of about 1.6 degrees between the two.
    EXPECT_GT(std::abs(glm::dot(f.ring->GetTransform().Rotation(), facing)), 0.9999f);

    engine::Destroy(&f.rider.cameraUI->GetGameObject());
    f.Frames(1);
    // Taken after the camera has gone and before the rider moves, so any following after this
    // point would show as a difference.
    const engine::Vec3 rested = f.ring->GetTransform().Position();
    f.rider.SetCurrentTrick(&f.trick);
    f.rider.completeness = 0.5f;
    f.rider.GetTransform().SetPosition({5.0f, 0.0f, 5.0f});
    f.Frames(3);
    EXPECT_EQ(f.ring->GetTransform().Position(), rested) << "no camera to follow on";
    EXPECT_FALSE(f.ring->circleOfTricks->GetGameObject().ActiveSelf()) << "nor a trick to draw";
    EXPECT_FALSE(f.ring->GetGameObject().IsDestroyPending()) << "the rider is still there";
}

TEST(CircleOfTricksRingTest, GoesWithItsRider) {
    RingFixture f;
    f.Frames(2);
    engine::GameObject* ringObject = &f.ring->GetGameObject();
    // The raw pointer would dangle once the object is destroyed; the Ref turns false instead, and
    // that is what the test reads.
    engine::Ref<engine::GameObject> ref(ringObject);
    // The ring is no longer a child of the rider, so the hierarchy does not take it along; it has
    // to go by itself.
    engine::Destroy(&f.rider.GetGameObject());
    f.Frames(2);
    EXPECT_FALSE(ref);
}

TEST(CircleOfTricksRingTest, TheHudSlotShowsTheHeldTrickWithItsProgress) {
    testing::HudRig rig;
    TrickingRider& rider = *rig.scene.CreateObject("Rider").AddComponent<TrickingRider>();
    PlayerHud& hud = rig.assets.CreateHud(rig.scene, 1);
    hud.AssignPlayer(rider);
    TrickConfig trick;
    trick.trickName = "Rodeo";
    trick.color = engine::Color::Cyan();
    trick.icon = "Icons/Tricks/Missing.png";  // no picture: the name alone
    ASSERT_NE(hud.heldTrickSlot.Get(), nullptr);
    rig.Frames(1);
    EXPECT_FALSE(hud.heldTrickSlot->GetGameObject().ActiveSelf());
    rider.SetCurrentTrick(&trick);
    rider.completeness = 0.25f;
    rig.Frames(1);
    EXPECT_TRUE(hud.heldTrickSlot->GetGameObject().ActiveSelf());
    EXPECT_EQ(hud.heldTrickSlot->label->Text(), "Rodeo");
    EXPECT_EQ(hud.heldTrickSlot->coloredImage->GetColor(), engine::Color::Cyan());
    EXPECT_FLOAT_EQ(hud.heldTrickSlot->coloredImage->FillAmount(), 0.25f);
    EXPECT_FALSE(hud.heldTrickSlot->image->GetGameObject().ActiveSelf());
    // A single frame follows this change, while the slow refresh comes about every twelve frames,
    // so a fill tied to that refresh would most likely still read 0.25.
    rider.completeness = 0.75f;
    rig.Frames(1);
    EXPECT_FLOAT_EQ(hud.heldTrickSlot->Fill(), 0.75f) << "every frame, not on the slow refresh";
    rider.SetCurrentTrick(nullptr);
    rig.Frames(1);
    EXPECT_FALSE(hud.heldTrickSlot->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace game
