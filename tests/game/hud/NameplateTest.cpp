#include <gtest/gtest.h>

#include "HudTestRig.h"
#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "game/rider/camera/WorldLayers.h"
#include "game/ui/plates/MultiworldNameplatePanel.h"

namespace game {
namespace {

using testing::FakeRider;
using testing::HudRig;

struct PlateFixture : HudRig {
    FakeRider& rider = *scene.CreateObject("Rider").AddComponent<FakeRider>();
    MultiworldNameplatePanel& panel =
        *rider.GetGameObject().CreateChild("Plates").AddComponent<MultiworldNameplatePanel>();

    PlateFixture() {
        engine::Layers::ResetNames();
        WorldLayers::ForgetLayerNumbers();
        WorldLayers::EnsureDefined();
        panel.multiWorldNameplatePrefab = &assets.nameplate;
        panel.alphaMultiplier = 0.8f;
    }
    ~PlateFixture() {
        engine::Layers::ResetNames();
        WorldLayers::ForgetLayerNumbers();
    }
};

TEST(NameplateTest, EveryOtherPlayerSeesThePlateOnTheirOwnLayerWithTheNameAsTyped) {
    PlateFixture f;
    HudPlayer owner;
    owner.nickname = "<color=red>Bo";
    owner.color = engine::Color::Green();
    owner.playerId = 1;
    f.panel.SetupForPlayer(f.rider, owner, {0, 1, 2});

    ASSERT_NE(f.panel.MyNameplate(), nullptr);
    EXPECT_FALSE(f.panel.MyNameplate()->Shown()) << "nobody sees their own plate";
    EXPECT_EQ(f.panel.MyNameplate()->GetGameObject().Layer(), engine::Layers::NameToLayer("Player2WorldUI"));
    const std::vector<Nameplate*> others = f.panel.OtherNameplates();
    ASSERT_EQ(others.size(), 2u);
    EXPECT_EQ(others[0]->GetGameObject().Layer(), engine::Layers::NameToLayer("Player1WorldUI"));
    EXPECT_EQ(others[1]->GetGameObject().Layer(), engine::Layers::NameToLayer("Player3WorldUI"));
    for (Nameplate* plate : others) {
        EXPECT_TRUE(plate->Shown());
        EXPECT_EQ(plate->text->Text(), engine::EscapeRichText("<color=red>Bo"));
        EXPECT_NE(plate->text->Text(), "<color=red>Bo");
        EXPECT_EQ(plate->text->GetColor(), engine::Color::Green());
        EXPECT_EQ(plate->coloredGraphic->GetColor(), engine::Color::Green());
        EXPECT_FLOAT_EQ(plate->RootAlpha(), 0.8f);
        // Every child of the plate is on the viewer's layer too.
        EXPECT_EQ(plate->text->GetGameObject().Layer(), plate->GetGameObject().Layer());
    }
}

TEST(NameplateTest, StatesAndCutscenesDecideWhichPlatesShow) {
    PlateFixture f;
    HudPlayer owner;
    owner.nickname = "Bo";
    owner.playerId = 0;
    f.panel.SetupForPlayer(f.rider, owner, {0, 1});
    Nameplate* mine = f.panel.MyNameplate();
    Nameplate* other = f.panel.OtherNameplates().at(0);

    f.panel.ApplyGameState(GameStates::INIT);
    EXPECT_FALSE(mine->Shown());
    EXPECT_FALSE(other->Shown());
    f.panel.ApplyGameState(GameStates::GAME);
    EXPECT_FALSE(mine->Shown());
    EXPECT_TRUE(other->Shown());
    f.panel.OnCutsceneCameraChange(true);
    EXPECT_TRUE(mine->Shown());
    EXPECT_FALSE(other->Shown());
    f.panel.OnCutsceneCameraChange(false);
    EXPECT_FALSE(mine->Shown());
    EXPECT_TRUE(other->Shown());
    f.panel.OnOwnerCameraUsedAsCutscene(true);
    EXPECT_TRUE(mine->Shown());
    f.panel.HidePanel();
    EXPECT_FALSE(f.panel.GetGameObject().ActiveInHierarchy());
}

TEST(NameplateTest, GhostPlatesAreItalicAndFadeWithTheGhostUpToTheMultiplier) {
    PlateFixture f;
    f.panel.SetupForGhost(f.rider, "Zed<", engine::Color::Blue(), 0.5f, {0, 1, 2, 3});
    const std::vector<Nameplate*> plates = f.panel.OtherNameplates();
    ASSERT_EQ(plates.size(), 4u);
    EXPECT_EQ(f.panel.MyNameplate(), nullptr);
    EXPECT_EQ(plates[0]->text->Text(), "<i>" + engine::EscapeRichText("Zed<"));
    EXPECT_FLOAT_EQ(plates[0]->RootAlpha(), 0.4f);
    f.panel.OnGhostFadeChange(1.0f);
    for (Nameplate* plate : plates) {
        EXPECT_FLOAT_EQ(plate->RootAlpha(), 0.8f);
    }
}

TEST(NameplateTest, PlacementOnThePlateHidesWhileSeated) {
    PlateFixture f;
    f.panel.placement = [](const engine::Component*) { return 2; };
    HudPlayer owner;
    owner.nickname = "Bo";
    owner.playerId = 0;
    f.panel.SetupForPlayer(f.rider, owner, {0, 1});
    f.Frames(2);
    engine::UiText& rank = *f.panel.OtherNameplates().at(0)->ranking->rankText;
    EXPECT_EQ(rank.Text(), "<size=56>2</size>nd");
    EXPECT_FLOAT_EQ(rank.FontSize(), 28.0f);
    EXPECT_TRUE(rank.Enabled());
    f.rider.SetSeated(true);
    f.Frames(1);
    EXPECT_FALSE(rank.Enabled());
}

TEST(NameplateTest, APlateFadesAwayAsItsViewersCameraComesCloseAndKeepsItsOwnFade) {
    PlateFixture f;
    f.panel.SetupForGhost(f.rider, "Zed", engine::Color::Blue(), 1.0f, {0, 1});
    Nameplate& seenByFirst = *f.panel.OtherNameplates().at(0);
    Nameplate& seenBySecond = *f.panel.OtherNameplates().at(1);
    engine::GameObject& eye = f.scene.CreateObject("FirstPlayersInterfaceCamera");
    eye.AddComponent<engine::Camera>()->SetCullingMask(
        engine::Layers::Bit(engine::Layers::NameToLayer("Player1WorldUI")));
    const engine::Vec3 plate = seenByFirst.GetTransform().Position();
    for (const auto& [metres, fade] : std::vector<std::pair<float, float>>{
             {2.0f, 0.0f}, {Nameplate::c_hiddenWithin, 0.0f}, {5.5f, 0.5f}, {30.0f, 1.0f}}) {
        eye.GetTransform().SetPosition(plate + engine::Vec3(0.0f, 0.0f, -metres));
        f.Frames(1);
        EXPECT_NEAR(seenByFirst.NearFade(), fade, 1e-4f) << metres;
        EXPECT_NEAR(seenByFirst.rootCvsGroup->Alpha(), 0.8f * fade, 1e-4f) << metres;
        EXPECT_FLOAT_EQ(seenBySecond.NearFade(), 1.0f) << "another player's camera is not the viewer";
    }
    f.panel.OnGhostFadeChange(0.5f);
    EXPECT_FLOAT_EQ(seenByFirst.RootAlpha(), 0.4f);
    EXPECT_FLOAT_EQ(seenByFirst.rootCvsGroup->Alpha(), 0.4f);
}

}  // namespace
}  // namespace game
