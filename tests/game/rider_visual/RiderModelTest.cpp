// The part model of a rider: its look from the palette, feet kept on the board
// by the leg reach, the body's dither reaching every body part.
#include <gtest/gtest.h>

#include "engine/anim/AnimationController.h"
#include "engine/assets/ConfigFile.h"
#include "engine/assets/DataFolder.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/SelectableBoardsConfig.h"
#include "game/content/SelectableCharactersConfig.h"
#include "game/content/TransformsCollection.h"
#include "game/rider/staging/RiderLooks.h"
#include "game/rider/visual/RiderModel.h"
#include "game/rider/visual/RiderPalette.h"
#include "game/rider/visual/RiderPoser.h"
#include "game/rider/visual/RiderVisual.h"

namespace game {
namespace {

// Opened once on first use and shared by the tests below through a reference to the static.
const engine::DataFolder& Data() {
    static const engine::DataFolder data = engine::DataFolder::Open(SPLITSLOPE_SOURCE_DIR "/data").Value();
    return data;
}

// Walks the catalogues and demands a palette entry for each name in them, so a character, skin or
// board added to the content without a look fails here.
TEST(RiderPaletteTest, EveryCatalogueCharacterSkinAndBoardHasItsOwnLook) {
    auto palette = RiderPalette::Load(Data());
    ASSERT_TRUE(palette.Ok()) << palette.Error();
    auto characters = SelectableCharactersConfig::Load(Data(), "Content/Characters.json");
    auto boards = SelectableBoardsConfig::Load(Data(), "Content/Boards.json");
    ASSERT_TRUE(characters.Ok() && boards.Ok());
    std::vector<engine::Vec4> jackets;
    for (int c = 0; c < characters->Size(); ++c) {
        const auto& character = characters->Item(c);
        ASSERT_TRUE(palette->characters.count(character.characterName)) << character.characterName;
        for (int s = 0; s < character.Size(); ++s) {
            const std::string& skin = character.Item(s).skinName;
            ASSERT_TRUE(palette->characters.at(character.characterName).skins.count(skin)) << skin;
            // Colours are collected in catalogue order into one flat list, across characters as
            // well as skins.
            jackets.push_back(palette->Find(character.characterName, skin, "").skin.jacket);
        }
    }
    // A character's skins differ from each other at a glance.
    for (size_t i = 0; i + 1 < jackets.size(); ++i) {
        // Only neighbours in the list are compared. With three skins that means 0 with 1 and 1
        // with 2, but not 0 with 2. The last skin of one character is also compared with the first
        // of the next. Writing the bound as i + 1 keeps an empty list from wrapping the unsigned
        // size.
        EXPECT_GT(glm::length(jackets[i] - jackets[i + 1]), 0.15f) << "skins " << i << " and " << i + 1;
    }
    for (int b = 0; b < boards->Size(); ++b) {
        EXPECT_TRUE(palette->boards.count(boards->Item(b).boardName)) << boards->Item(b).boardName;
    }
    // Unknown names draw the fallback look rather than nothing.
    const RiderPalette::Look fallback = palette->Find("Nobody", "None", "Nothing");
    // A height of 1 is the sign that the fallback build was returned for a name the palette does
    // not hold.
    EXPECT_FLOAT_EQ(fallback.build.height, 1.0f);
}

// A single read must report all four bad fields together with the file name, rather than stop at
// the first, so that someone editing the data can mend them in one go.
TEST(RiderPaletteTest, BadEntriesNameTheFileAndField) {
    const nlohmann::json bad = nlohmann::json::parse(R"({"characters": {"Juno": {"height": 9, "hat": "x",
        "skins": {"Coral": {"jacket": "blue"}}}}, "boards": {"Plank": {"shape": "round"}}})");
    auto read = engine::ConfigFile::Read<RiderPalette>(bad, "data/Rider/Looks.json");
    ASSERT_FALSE(read.Ok());
    // Each path spells out the nesting of the JSON, so the message leads straight to the entry:
    // the jacket is found under its skin, and the skin under its character.
    for (const char* expected : {"data/Rider/Looks.json", "characters.Juno.height", "characters.Juno.hat",
                                 "characters.Juno.skins.Coral.jacket", "boards.Plank.shape"}) {
        EXPECT_NE(read.Error().find(expected), std::string::npos) << expected << " in " << read.Error();
    }
}

class RiderModelTest : public ::testing::Test {
  protected:
    // If the palette fails to load, the fatal check ends the set-up early and the test body is
    // skipped, so the tests can rely on the look and both object pointers.
    void SetUp() override {
        auto palette = RiderPalette::Load(Data());
        ASSERT_TRUE(palette.Ok()) << palette.Error();
        look = palette->Find("Otto", "Lava", "Comet");
        rider = &runtime.Scenes().ActiveScene().CreateObject("Rider");
        // The spin root lies three levels below the rider, so the tests measure in its space and
        // not in the rider's.
        spin = &rider->CreateChild("Model").CreateChild("Trick").CreateChild("Spin");
    }

    // The boot's sole of a leg (the end of its shin) in the spin root's space.
    engine::Vec3 Sole(const RiderModel& model, int side) const {
        // The right shin directly follows the left one in the part list, so adding side 0 or 1
        // selects the leg.
        const engine::Transform& shin = *model.parts[RiderModel::ShinL + side].Get();
        // The point one leg length down the shin goes to world space first and then into the spin
        // root's space, where it can be compared with positions on the board.
        return spin->GetTransform().InverseTransformPoint(shin.TransformPoint({0, -model.legLength, 0}));
    }

    engine::Runtime runtime;
    RiderPalette::Look look;
    // Both pointers refer to objects in the runtime's scene, which owns them.
    engine::GameObject* rider = nullptr;
    engine::GameObject* spin = nullptr;
};

TEST_F(RiderModelTest, PartsAreNamedAndTheLooksFindBodyAndBoard) {
    RiderPoser& poser = RiderVisual::Attach(*rider, *spin, look, 0);
    // A missing part stops the test at once and is named in the message, since the checks after
    // the loop read parts of the same model.
    for (int part = 0; part < RiderModel::c_partCount; ++part) {
        ASSERT_NE(poser.Model().parts[static_cast<size_t>(part)].Get(), nullptr)
            << RiderModel::c_partNames[part];
    }
    // The body and board are looked up by name here, and the results must lead to the model's own
    // body and to an object with a renderer.
    auto* parts = rider->GetComponent<TransformsCollection>();
    ASSERT_NE(parts, nullptr);
    engine::Transform* body = nullptr;
    engine::Transform* board = nullptr;
    EXPECT_TRUE(parts->TryGetTransfom("BodyRenderer", body));
    EXPECT_TRUE(parts->TryGetTransfom("BoardRenderer", board));
    EXPECT_EQ(body, poser.Model().body.Get());
    EXPECT_NE(board->GetGameObject().GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_NE(rider->Find("BlobShadow"), nullptr);
}

TEST_F(RiderModelTest, BootsStayOnTheBoardWhateverTheHipHeight) {
    // The drop is a share of the hip height: 0.3 lowers the hips by 30 percent, which the legs
    // have to make up for by bending.
    for (const float drop : {0.0f, 0.15f, 0.3f}) {
        RiderModel model = RiderModel::Build(*spin, look, std::make_shared<engine::Material>());
        // The rest position is changed before the model is handed to the poser, so the pose
        // applied below already starts from the lowered hips.
        model.restPositions[RiderModel::Hips].y -= drop * model.hipHeight;
        auto* poser = spin->AddComponent<RiderPoser>();
        poser->SetModel(model);
        poser->ApplyPose();
        for (int side = 0; side < 2; ++side) {
            const engine::Vec3 sole = Sole(model, side);
            // Side 0 stands at plus the foot spacing and side 1 at minus it, both 0.1 above the
            // spin root. The 0.02 tolerance is for the distance in all three axes together.
            const float z = side == 0 ? model.footSpacing : -model.footSpacing;
            EXPECT_NEAR(glm::distance(sole, engine::Vec3(0, 0.1f, z)), 0.0f, 0.02f) << "drop " << drop;
        }
        // Knees bend to the toe side, never backwards.
        const engine::Vec3 knee =
            spin->GetTransform().InverseTransformPoint(model.parts[RiderModel::ShinL].Get()->Position());
        // The toe side is positive x, so a knee at or behind zero means the leg bent the wrong
        // way.
        EXPECT_GT(knee.x, 0.0f) << "drop " << drop;
        // Each pass builds its own model under the same spin root. The old parts and poser are
        // destroyed and a frame is run, so they do not mix with the next pass.
        for (auto& part : model.parts) {
            engine::Destroy(part->GetGameObject());
        }
        engine::Destroy(poser);
        runtime.Tick(1.0f / 60.0f);
    }
}

// The body is one mesh of every body part, rewritten after each pose: two draw calls a rider, and a dither
// on the body covers all of it but not the board.
TEST_F(RiderModelTest, TheBodyIsOneMeshThatFollowsThePose) {
    RiderPoser& poser = RiderVisual::Attach(*rider, *spin, look, 0);
    const RiderModel& model = poser.Model();
    size_t partTriangles = 0;
    // The body's parts run from the hips to the end of the list. Their triangles must add up
    // exactly to the merged mesh, so a part left out or merged twice shows up.
    for (int part = RiderModel::Hips; part < RiderModel::c_partCount; ++part) {
        partTriangles += model.partMeshes[static_cast<size_t>(part)]->TriangleCount();
    }
    EXPECT_EQ(model.bodyMesh->TriangleCount(), partTriangles);
    // One renderer is for the merged body and the other for the board.
    EXPECT_EQ(spin->GetComponentsInChildren<engine::MeshRenderer>().size(), 2u);

    // The height is copied out now because merging rewrites this same mesh. Raising the hips by
    // 0.5 lifts the parts that hang from them, so the top must rise by 0.5 too.
    const float before = model.bodyMesh->Bounds().max.y;
    model.parts[RiderModel::Hips]->SetLocalPosition(model.restPositions[RiderModel::Hips] +
                                                    engine::Vec3(0, 0.5f, 0));
    // No frame is ticked here, so the merge is called by hand after the hips have moved.
    model.MergeBody();
    EXPECT_NEAR(model.bodyMesh->Bounds().max.y, before + 0.5f, 1e-3f);

    auto* body = model.body->GetGameObject().GetComponent<engine::MeshRenderer>();
    RiderLooks::ApplyDither(*body, 0.5f);
    EXPECT_TRUE(body->GetMaterial()->IsDithered());
    const auto* board = model.parts[RiderModel::Board]->GetGameObject().GetComponent<engine::MeshRenderer>();
    // The board has to keep a material of its own; sharing the body's would make it dither as
    // well.
    EXPECT_FALSE(board->GetMaterial()->IsDithered());
}

// A controller at rest until "Go", then holding one still pose of the given tracks.
std::shared_ptr<const engine::AnimationControllerData> PoseController(const std::string& tracks) {
    // The tracks are pasted into the text as raw JSON, so a caller passes one track object, or
    // several separated by commas.
    const std::string text =
        R"({"parameters": [{"name": "Go", "kind": "flag"}], "clips": {"Posed": {"duration": 1,
        "loop": true, "tracks": [)" +
        tracks + R"(]}}, "layers": [{"name": "Base", "defaultState": "Rest",
        "states": [{"name": "Rest", "transitions": [{"to": "Posed", "conditions": [{"parameter": "Go",
        "mode": "if"}]}]}, {"name": "Posed", "clip": "Posed"}]}]})";
    auto data = engine::AnimationControllerData::Parse(text, "pose.json");
    EXPECT_TRUE(data.Ok()) << data.Error();
    // A fatal check cannot be used in a function that returns a value, so a parse failure is
    // recorded and null is returned.
    return data.Ok() ? *data : nullptr;
}

// The body is merged again only when the pose moved: a rider holding a pose costs no mesh work.
TEST_F(RiderModelTest, TheBodyIsMergedOnlyWhenThePoseChanges) {
    auto* anim = rider->AddComponent<engine::AnimationController>(PoseController(
        R"({"channel": "Torso.rotation", "kind": "rotation", "keys": [{"time": 0, "value": [0, 0, -30]}]})"));
    RiderPoser& poser = RiderVisual::Attach(*rider, *spin, look, 0);
    runtime.Tick(1.0f / 60.0f);
    // The first frame may merge, so the count is taken after it. Ten more frames without a pose
    // change must leave it as it is.
    const int settled = poser.MergeCount();
    for (int i = 0; i < 10; ++i) {
        runtime.Tick(1.0f / 60.0f);
    }
    EXPECT_EQ(poser.MergeCount(), settled) << "a still pose is not merged again";
    const float restTop = poser.Model().bodyMesh->Bounds().max.y;
    // Until the flag is set the controller stays in its clipless rest state, which gives the still
    // pose measured above.
    anim->SetFlag("Go", true);
    // Two frames are run so that the transition is taken and the new pose has reached the mesh
    // before it is measured.
    runtime.Tick(1.0f / 60.0f);
    runtime.Tick(1.0f / 60.0f);
    EXPECT_GT(poser.MergeCount(), settled);
    // Bounds are checked besides the count, because a merge that ran with the old pose would raise
    // the count without lowering the top.
    EXPECT_LT(poser.Model().bodyMesh->Bounds().max.y, restTop - 0.05f) << "the bent torso is drawn";
}

// A fall tips the whole rider about the board's base; a lifted board keeps the boots on it.
TEST_F(RiderModelTest, RootTurnsTheWholeRiderAndTheLiftedBoardKeepsItsRider) {
    auto* anim = rider->AddComponent<engine::AnimationController>(PoseController(
        R"({"channel": "Root.rotation", "kind": "rotation", "keys": [{"time": 0, "value": [0, 0, -80]}]},
           {"channel": "Board.lift", "kind": "number", "keys": [{"time": 0, "value": 0.25}]})"));
    RiderPoser& poser = RiderVisual::Attach(*rider, *spin, look, 0);
    runtime.Tick(1.0f / 60.0f);
    const RiderModel& model = poser.Model();
    // Read while standing, before the flag is set. Neither the rider nor the spin root is moved by
    // the set-up, so this height can be compared with the later one in spin space.
    const float standingHead = model.parts[RiderModel::Head]->Position().y;
    anim->SetFlag("Go", true);
    runtime.Tick(1.0f / 60.0f);
    runtime.Tick(1.0f / 60.0f);
    const engine::Vec3 head =
        spin->GetTransform().InverseTransformPoint(model.parts[RiderModel::Head]->Position());
    // Tipped by 80 degrees, the head keeps about cos 80, or 0.17, of its height, well below the
    // half allowed here. Most of the length goes into x instead.
    EXPECT_LT(head.y, standingHead * 0.5f) << "lying down";
    EXPECT_GT(head.x, 0.5f) << "fallen toward the chest";
    const engine::Transform& board = *model.parts[RiderModel::Board].Get();
    for (int side = 0; side < 2; ++side) {
        const float z = side == 0 ? model.footSpacing : -model.footSpacing;
        // The spot is taken from the board's own transform, so it includes both the tilt and the
        // 0.25 lift. A boot that stayed at the unlifted place would miss it by far more than 0.03.
        const engine::Vec3 spot =
            spin->GetTransform().InverseTransformPoint(board.TransformPoint({0, 0.1f, z}));
        EXPECT_NEAR(glm::distance(Sole(model, side), spot), 0.0f, 0.03f) << "side " << side;
    }
}

}  // namespace
}  // namespace game
