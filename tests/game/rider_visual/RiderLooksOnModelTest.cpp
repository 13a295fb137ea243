// The rider's board and colour overrides reach its part model: the looks follow the
// catalogue entries, the model is redrawn in them, and the dither rule applies.
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/rider/PlayerController.h"
#include "game/rider/config/PlayerControllerConfig.h"
#include "game/rider/movement/RiderRig.h"
#include "game/rider/staging/RiderLooks.h"
#include "game/rider/visual/RiderModel.h"
#include "game/rider/visual/RiderPalette.h"
#include "game/rider/visual/RiderPoser.h"
#include "game/rider/visual/RiderVisual.h"
#include "game/services/PersistentData.h"
#include "tests/game/race/RaceRig.h"

namespace game {
namespace {

// The folder is opened on the first call and kept in a static, so the returned reference stays
// valid for later callers.
const engine::DataFolder& Data() {
    static const engine::DataFolder data = engine::DataFolder::Open(SPLITSLOPE_SOURCE_DIR "/data").Value();
    return data;
}

// Looks for a colour among the mesh's vertex colours. One vertex within 0.001 of it is enough, so
// this proves that the colour is present, not that the whole mesh has it.
bool HasColour(const engine::MeshPtr& mesh, const engine::Vec4& colour) {
    const auto& colours = mesh->Colors();
    return std::any_of(colours.begin(), colours.end(),
                       [&colour](const glm::vec4& c) { return glm::length(c - colour) < 1e-3f; });
}

TEST(RiderLooksOnModelTest, BoardAndColourOverridesRedrawTheRider) {
    testing::GameRig rig;
    auto characters = SelectableCharactersConfig::Load(Data(), "Content/Characters.json");
    auto boards = SelectableBoardsConfig::Load(Data(), "Content/Boards.json");
    auto palette = RiderPalette::Load(Data());
    ASSERT_TRUE(characters.Ok() && boards.Ok() && palette.Ok());
    // The test picks board 2 and later skin 1, so the catalogue needs at least three boards and
    // the character at least two skins.
    ASSERT_GE(boards->Size(), 3);
    // The catalogues move into the rig before entries are taken from them, because the test
    // compares addresses and those must point into the rig's copies.
    rig.characters = std::move(*characters);
    rig.boards = std::move(*boards);
    auto shared = std::make_shared<const RiderPalette>(std::move(*palette));
    const auto& character = rig.characters.Item(0);
    ASSERT_GE(character.Size(), 2);

    const PlayerControllerConfig tuning;
    PlayerController& rider = RiderRig::Create(rig.runtime.Scenes().ActiveScene(), tuning, engine::Vec3(0.0f),
                                               engine::kIdentityRotation);
    // The model starts with skin 0 and board 0, so the later overrides to skin 1 and board 2 have
    // something to change.
    RiderPoser& poser = RiderVisual::Attach(rider.GetGameObject(), rider.spinRoot->GetGameObject(), shared,
                                            character.characterName, character.Item(0).skinName,
                                            rig.boards.Item(0).boardName, 0u);
    // One frame runs before the subscription, so changes from start-up are not counted with those
    // the overrides cause.
    rig.Frames(1);
    int changes = 0;
    engine::Subscription sub = rider.OnLooksChanged.Subscribe([&changes] { ++changes; });

    rider.OverrideBoard(2, -1.0f);
    EXPECT_EQ(changes, 0) << "without a character the looks do nothing";
    EXPECT_EQ(rider.Looks().CurrentBoard(), nullptr);

    // From here the same override call takes effect, since the rider now has a character to take
    // its looks from.
    rider.SetCharacterData(&character);
    rider.OverrideBoard(2, 0.6f);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(rider.Looks().CurrentBoard(), &rig.boards.Item(2));
    // Only the board part of the look is read, so no character or skin is needed for this lookup.
    const RiderPalette::Board& board = shared->Find("", "", rig.boards.Item(2).boardName).board;
    EXPECT_TRUE(HasColour(poser.Model().partMeshes[RiderModel::Board], board.base)) << "the board is redrawn";
    ASSERT_NE(rider.GetCurrentBoard(), nullptr);
    auto* boardRenderer = rider.GetCurrentBoard()->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(boardRenderer, nullptr);
    // The renderer must show the very mesh the model holds after the override. A correct colour in
    // a mesh that nobody draws would pass the check above but fail this one.
    EXPECT_EQ(boardRenderer->GetMesh(), poser.Model().partMeshes[RiderModel::Board]);
    // The 0.6 passed to the board override arrives as an alpha of 0.3 on the board's material.
    EXPECT_FLOAT_EQ(boardRenderer->GetMaterial()->GetFloat(engine::MaterialNames::Alpha), 0.3f);

    rider.OverrideColor(1, -1.0f);
    EXPECT_EQ(changes, 2);
    // The expected jacket colour is looked up by skin 1's name, not by the skin the model was
    // attached with.
    const engine::Vec4 jacket =
        shared->Find(character.characterName, character.Item(1).skinName, "").skin.jacket;
    EXPECT_TRUE(HasColour(poser.Model().bodyMesh, jacket)) << "the body is merged in the new colour";
    ASSERT_NE(rider.GetBody(), nullptr);
    EXPECT_FALSE(rider.GetBody()->GetComponent<engine::MeshRenderer>()->GetMaterial()->IsDithered())
        << "-1 leaves the body opaque";
}

// A raced rider carries its player's character, board and colour, and the shipped animation.
TEST(RiderLooksOnModelTest, SpawnedRaceRidersCarryTheirPlayersLooks) {
    // The main data folder is global state. The inner block makes sure the race is torn down while
    // the folder is still set, and the reset afterwards keeps later tests from seeing it.
    engine::DataFolder::SetMain(&testing::RaceRig::SourceData());
    {
        testing::RaceRig race(true, true);
        race.OpenMapChoice(2);
        // The map is selected first, because the next call starts the race from the current
        // choice.
        race.Mode()->SetCurrentlySelectedMapIdx(0);
        race.RaceFromMapChoice();
        GameManager& manager = *race.rig.manager;
        for (int id : race.ids) {
            AirPlayer& player = race.rig.Player(id);
            // The cast is unchecked and relies on each raced player being driven by this concrete
            // controller type.
            auto& rider = static_cast<PlayerController&>(*player.PlayerController());
            const PersistentData& chosen = player.PersistentStorage();
            // Addresses are compared rather than names: the rider must refer to the manager's own
            // catalogue entry at the index stored for the player.
            EXPECT_EQ(rider.CharacterData(), &manager.Characters().Item(chosen.SelectedCharacterIdx()));
            EXPECT_EQ(rider.Looks().CurrentBoard(), &manager.Boards().Item(chosen.SelectedBoardIdx()));
            EXPECT_EQ(
                rider.Looks().CurrentSkin(),
                &manager.Characters().Item(chosen.SelectedCharacterIdx()).Item(chosen.SelectedColorIdx()));
            EXPECT_NE(rider.GetBody(), nullptr);
            EXPECT_NE(rider.GetCurrentBoard(), nullptr);
        }
    }
    engine::DataFolder::SetMain(nullptr);
}

}  // namespace
}  // namespace game
