/*
 * Checks the nameplates that float over riders and are drawn separately for each viewing player. A
 * panel under the rider makes one plate per viewer id and puts it on that player's world interface
 * layer, and cameras are matched to viewers by the layers they draw. The tests set up a panel for
 * a player or a ghost, then raise game states, cutscenes, fades or camera moves and read which
 * plates show, how opaque they are and how far they have risen. Layer names are global, so the
 * fixture defines them before a plate is made and clears them afterwards.
 */
#include <gtest/gtest.h>

#include "HudTestRig.h"
#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/core/ModeCapabilities.h"
#include "game/services/WorldLayers.h"
#include "game/ui/plates/MultiworldNameplatePanel.h"
#include "tests/game/core/GameRig.h"

namespace game {
namespace {

using testing::FakeRider;
using testing::HudRig;

struct PlateFixture : HudRig {
    FakeRider& rider = *scene.CreateObject("Rider").AddComponent<FakeRider>();
    MultiworldNameplatePanel& panel =
        *rider.GetGameObject().CreateChild("Plates").AddComponent<MultiworldNameplatePanel>();

    // The order matters: old names go first, then the numbers remembered for them, and only then
    // are the layers defined again. The panel needs its prefab before any SetupForPlayer or
    // SetupForGhost call.
    PlateFixture() {
        engine::Layers::ResetNames();
        WorldLayers::ForgetLayerNumbers();
        WorldLayers::EnsureDefined();
        panel.multiWorldNameplatePrefab = &assets.nameplate;
        panel.alphaMultiplier = 0.8f;
    }
    // Leaves no layer names or remembered numbers behind for the next test in the same process.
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
    // Owner 1 among the viewers 0, 1 and 2 leaves 0 and 2 as the others. Layer names count from
    // one, so those two get Player1WorldUI and Player3WorldUI, and the owner's own plate gets
    // Player2WorldUI.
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
        // Guards the line before it: if escaping changed nothing, that comparison would pass with
        // live markup in the name.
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

    // Outside the running game even the other players' plates are hidden; GAME then brings back
    // theirs alone.
    f.panel.ApplyGameState(GameStates::INIT);
    EXPECT_FALSE(mine->Shown());
    EXPECT_FALSE(other->Shown());
    f.panel.ApplyGameState(GameStates::GAME);
    EXPECT_FALSE(mine->Shown());
    EXPECT_TRUE(other->Shown());
    // A cutscene swaps the two sides, and ending it swaps them back to what GAME gave.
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

TEST(NameplateTest, TheRunningModesCutsceneCameraShowsTheOwnersPlateInsteadOfTheOthers) {
    PlateFixture f;
    // A second runtime with a real mode in it. It is declared after the fixture and so destroyed
    // first, while the nameplate prefab that its panel points to still exists.
    testing::GameRig game;
    game.OpenLobby(1, "map_mode");
    auto* mode = dynamic_cast<IModeWithCutscenes*>(game.Mode());
    ASSERT_NE(mode, nullptr);
    // The rider and panel go into the running game's scene and not the fixture's, because the mode
    // whose event they must hear lives there.
    engine::Scene& scene = game.runtime.Scenes().ActiveScene();
    FakeRider& rider = *scene.CreateObject("Rider").AddComponent<FakeRider>();
    auto& panel = *rider.GetGameObject().CreateChild("Plates").AddComponent<MultiworldNameplatePanel>();
    panel.multiWorldNameplatePrefab = &f.assets.nameplate;
    HudPlayer owner;
    owner.nickname = "Bo";
    owner.playerId = 0;
    panel.SetupForPlayer(rider, owner, {0, 1});
    game.Frames(1);  // the panel starts and hears the mode
    engine::GameObject& cutsceneCamera = scene.CreateObject("IntroCamera");
    // The event carries the camera itself: a camera means that a cutscene is on, null means that
    // it has ended.
    mode->OnCutsceneCameraChange.Raise(&cutsceneCamera);
    EXPECT_TRUE(panel.MyNameplate()->Shown());
    EXPECT_FALSE(panel.OtherNameplates().at(0)->Shown());
    mode->OnCutsceneCameraChange.Raise(nullptr);
    EXPECT_FALSE(panel.MyNameplate()->Shown());
    EXPECT_TRUE(panel.OtherNameplates().at(0)->Shown());
}

TEST(NameplateTest, GhostPlatesAreItalicAndFadeWithTheGhostUpToTheMultiplier) {
    PlateFixture f;
    // A ghost has no player of its own, so all four viewers get a plate and MyNameplate stays
    // null. The starting fade of 0.5 times the multiplier of 0.8 gives the 0.4 checked below.
    f.panel.SetupForGhost(f.rider, "Zed<", engine::Color::Blue(), 0.5f, {0, 1, 2, 3});
    const std::vector<Nameplate*> plates = f.panel.OtherNameplates();
    ASSERT_EQ(plates.size(), 4u);
    EXPECT_EQ(f.panel.MyNameplate(), nullptr);
    // The italic tag is added outside the escaping, so it works as markup while the '<' in the
    // name does not.
    EXPECT_EQ(plates[0]->text->Text(), "<i>" + engine::EscapeRichText("Zed<"));
    EXPECT_FLOAT_EQ(plates[0]->RootAlpha(), 0.4f);
    // The new fade replaces the old one: 1.0 times 0.8 gives 0.8. Multiplied onto the earlier 0.4,
    // it would have stayed there.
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
    // The suffix is drawn at the text's own size of 18, and the numeral is raised to twice that by
    // its tag.
    EXPECT_EQ(rank.Text(), "<size=36>2</size>nd");
    EXPECT_FLOAT_EQ(rank.FontSize(), 18.0f);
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
    // A camera that draws every player's layers (a lobby's) is nobody's viewer.
    engine::GameObject& lobby = f.scene.CreateObject("LobbyCamera");
    lobby.AddComponent<engine::Camera>();
    // Placed right on the plate: if this camera counted as a viewer, the plate would be hidden at
    // every distance below.
    lobby.GetTransform().SetPosition(seenByFirst.GetTransform().Position());
    engine::GameObject& eye = f.scene.CreateObject("FirstPlayersInterfaceCamera");
    // Drawing just this one player's layer is what ties the camera to the first plate and leaves
    // the second without a viewer.
    eye.AddComponent<engine::Camera>()->SetCullingMask(
        engine::Layers::Bit(engine::Layers::NameToLayer("Player1WorldUI")));
    const engine::Vec3 plate = seenByFirst.GetTransform().Position();
    for (const auto& [metres, fade] : std::vector<std::pair<float, float>>{
             {2.0f, 0.0f}, {Nameplate::c_hiddenWithin, 0.0f}, {5.5f, 0.5f}, {30.0f, 1.0f}}) {
        // Backing off along Z makes the distance exactly the value in the table. At 5.5 m the near
        // fade is 0.5, so the drawn alpha is 0.8 times 0.5, or 0.4.
        eye.GetTransform().SetPosition(plate + engine::Vec3(0.0f, 0.0f, -metres));
        f.Frames(1);
        EXPECT_NEAR(seenByFirst.NearFade(), fade, 1e-4f) << metres;
        EXPECT_NEAR(seenByFirst.rootCvsGroup->Alpha(), 0.8f * fade, 1e-4f) << metres;
        EXPECT_FLOAT_EQ(seenBySecond.NearFade(), 1.0f) << "another player's camera is not the viewer";
    }
    // The loop ended at 30 m, where the near fade is 1, so the ghost's 0.5 times 0.8 is all that
    // is left. No frame is ticked here: the new fade has to apply at once.
    f.panel.OnGhostFadeChange(0.5f);
    EXPECT_FLOAT_EQ(seenByFirst.RootAlpha(), 0.4f);
    EXPECT_FLOAT_EQ(seenByFirst.rootCvsGroup->Alpha(), 0.4f);
}

TEST(NameplateTest, APlateThatWouldCoverANearerOneInTheSameViewRisesAboveIt) {
    PlateFixture f;
    FakeRider& farther = *f.scene.CreateObject("FartherRider").AddComponent<FakeRider>();
    // Seen from the eye at z = -10, this rider is 20 m away and the other one 10 m. The small step
    // of 0.3 m aside keeps the two plates overlapping in the picture.
    farther.GetTransform().SetPosition({0.3f, 0.0f, 10.0f});
    auto& fartherPanel =
        *farther.GetGameObject().CreateChild("Plates").AddComponent<MultiworldNameplatePanel>();
    fartherPanel.multiWorldNameplatePrefab = &f.assets.nameplate;
    f.rider.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    f.panel.SetupForGhost(f.rider, "Near", engine::Color::Blue(), 1.0f, {0, 1});
    fartherPanel.SetupForGhost(farther, "Far", engine::Color::Red(), 1.0f, {0, 1});
    engine::GameObject& eye = f.scene.CreateObject("FirstPlayersInterfaceCamera");
    eye.AddComponent<engine::Camera>()->SetCullingMask(
        engine::Layers::Bit(engine::Layers::NameToLayer("Player1WorldUI")));
    eye.GetTransform().SetPosition({0.0f, 2.5f, -10.0f});  // looking down +Z at both riders
    // Two seconds, so that a gradual rise has time to finish before it is measured.
    f.Frames(120);
    const Nameplate& near = *f.panel.OtherNameplates().at(0);
    const Nameplate& far = *fartherPanel.OtherNameplates().at(0);
    EXPECT_FLOAT_EQ(near.Lift(), 0.0f);
    // In the viewer's picture the far plate now stands just above the near one: its
    // bottom at the near plate's top plus a little air (a twentieth of its height).
    const engine::Camera& camera = *eye.GetComponent<engine::Camera>();
    // Turns metres at a given depth into shares of the view's height. With a 60 degree lens it is
    // 0.5 / 0.577 = 0.866, so 1 m seen from 10 m away covers 0.0866 of the view.
    const float focal = 0.5f / std::tan(glm::radians(camera.FieldOfView()) * 0.5f);
    // The eye is not rotated, so the plain difference in position serves as view space, with z as
    // the depth. Passing 0 for up gives the plate's bottom edge.
    auto onScreen = [&](const Nameplate& plate, float up) {
        const engine::Vec3 at = plate.GetTransform().Position() - eye.GetTransform().Position();
        return (at.y + up) / at.z * focal;
    };
    auto height = [](const Nameplate& plate) {
        const auto& canvas = *plate.GetComponent<engine::Canvas>();
        // Canvas units become metres first; the transform's scale then adds whatever resizing the
        // plate has had.
        return canvas.WorldSize().y * canvas.MetresPerUnit() * plate.GetTransform().LossyScale().y;
    };
    const float nearTop = onScreen(near, height(near));
    const float farBottom = onScreen(far, 0.0f);
    // The gap is measured against the farther plate's height on screen, not in metres.
    const float farHeight = onScreen(far, height(far)) - farBottom;
    EXPECT_GT(far.Lift(), 0.5f);
    EXPECT_NEAR(farBottom, nearTop + 0.05f * farHeight, 0.003f);
    // Another player's view has no camera here: its plates stay where they are.
    EXPECT_FLOAT_EQ(fartherPanel.OtherNameplates().at(1)->Lift(), 0.0f);
}

}  // namespace
}  // namespace game
