/*
 * Checks how a rider's skin, board model and see-through level are chosen and applied to its
 * renderers. Each test builds a small scene with a body part, usually a board part, and a
 * catalogue of four boards and two skins, then asks for looks by index and dither request. Results
 * are read back from the renderers' materials, the added board object and the current skin and
 * board. No frame is run, so every effect has to be there when the call returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/TransformsCollection.h"
#include "game/rider/staging/RiderLooks.h"

namespace game {
namespace {

// A board model whose renderer sits on a "BoardRenderer" part, as the shipped boards lay it out.
class BoardModel : public engine::Component {
  public:
    // Registering the part by name is what separates this model from the plain one: with it the
    // added board has a current renderer, without it that renderer is null.
    void Awake() override {
        engine::GameObject& part = GetGameObject().CreateChild("BoardRenderer");
        part.AddComponent<engine::MeshRenderer>();
        GetGameObject().AddComponent<TransformsCollection>()->Add("BoardRenderer", part.GetTransform());
    }
};

struct Lobby {
    // The scene and rider references below are initialised from the runtime, so it has to be
    // declared before them; it is also destroyed after the members that follow.
    engine::Runtime runtime;
    engine::Scene& scene = runtime.Scenes().ActiveScene();
    engine::GameObject& rider = scene.CreateObject("Rider");
    engine::MeshRenderer* body = nullptr;
    engine::MeshRenderer* board = nullptr;
    engine::MaterialPtr shared = std::make_shared<engine::Material>();
    engine::ComponentRegistry registry;
    std::optional<engine::Template> flame;
    engine::Template plain;  // a board model without parts
    SelectableBoardsConfig boards;
    SelectableCharactersConfig::CharacterData character;
    RiderLooks looks;

    // With false the rider has no board part: the board pointer stays null and the name is absent
    // from the parts collection.
    explicit Lobby(bool withBoardPart = true) {
        registry.Register<BoardModel>("BoardModel");
        auto parsed = engine::Template::Parse(R"({"name": "Flame", "scale": [2, 2, 2],
                                                  "components": [{"type": "BoardModel"}]})",
                                              "Flame.json", {registry});
        EXPECT_TRUE(parsed.Ok()) << parsed.Error();
        flame.emplace(std::move(parsed.Value()));
        plain = std::move(engine::Template::Parse(R"({"name": "Plain"})", "Plain.json").Value());

        auto* parts = rider.AddComponent<TransformsCollection>();
        engine::GameObject& bodyPart = rider.CreateChild("Body");
        body = bodyPart.AddComponent<engine::MeshRenderer>();
        // Body and board start on the same material object, so a write to it through one renderer
        // would show on the other.
        body->SetMaterial(shared);
        parts->Add("BodyRenderer", bodyPart.GetTransform());
        if (withBoardPart) {
            engine::GameObject& boardPart = rider.CreateChild("Board");
            board = boardPart.AddComponent<engine::MeshRenderer>();
            board->SetMaterial(shared);
            parts->Add("BoardRenderer", boardPart.GetTransform());
        }
        looks.Bind(parts, rider.GetTransform());

        // The order fixes the indices the tests use: 0 Stock, 1 Flame, 2 Plain, 3 Builtin.
        for (const char* name : {"Stock", "Flame", "Plain", "Builtin"}) {
            SelectableBoardsConfig::BoardData data;
            data.boardName = name;
            data.boardAsset = std::string(name) == "Builtin" ? "" : std::string("Boards/") + name;
            boards.boards.push_back(data);
        }
        for (const char* name : {"Coral", "Glacier"}) {
            SelectableCharactersConfig::CharacterData::CharacterSkin skin;
            skin.skinName = name;
            character.characterSkins.push_back(skin);
        }
    }
    // The returned function captures this and hands out pointers into the lobby, so it must not
    // outlive it. Only Flame and Plain have a template; another path, such as "Boards/Stock", gets
    // null.
    RiderLooks::TemplateLookup Templates() {
        return [this](const std::string& asset) -> const engine::Template* {
            return asset == "Boards/Flame" ? &*flame : asset == "Boards/Plain" ? &plain : nullptr;
        };
    }
    void Board(int index, float dither) {
        looks.OverrideBoard(&character, &boards, index, dither, Templates());
    }
};

TEST(RiderLooksTest, DitherRequestsGiveTheirAlpha) {
    struct Case {
        float request;
        std::optional<float> alpha;
    };
    // A negative request means no change and gives no alpha. 0.6 is halved to 0.3, while 1 is
    // fully opaque and not 0.5, and 3 is capped at 1.
    const Case cases[] = {{-1.0f, std::nullopt}, {0.6f, 0.3f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {3.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        const std::optional<float> alpha = RiderLooks::DitherAlpha(c.request);
        // Has to be an assertion that ends the test: only when both sides agree is it valid to
        // dereference the expected alpha below.
        ASSERT_EQ(alpha.has_value(), c.alpha.has_value());
        if (alpha) {
            EXPECT_FLOAT_EQ(*alpha, *c.alpha);
        }
    }
}

TEST(RiderLooksTest, DitheringOneRiderLeavesTheSharedMaterialAlone) {
    Lobby lobby;
    lobby.looks.OverrideColor(&lobby.character, 1, 0.6f);
    EXPECT_TRUE(lobby.body->GetMaterial()->IsKeywordEnabled("dither_on"));
    EXPECT_FLOAT_EQ(lobby.body->GetMaterial()->GetFloat("_Alpha"), 0.3f);
    // The keyword is on for the body but off here, so the body must have been given a material of
    // its own.
    EXPECT_FALSE(lobby.shared->IsKeywordEnabled("dither_on"));
    EXPECT_EQ(lobby.looks.CurrentSkin()->skinName, "Glacier");

    // Compares addresses, not contents: a request of -1 may switch the skin but must not even
    // create another material instance.
    const engine::Material* before = lobby.body->GetMaterial().get();
    lobby.looks.OverrideColor(&lobby.character, 0, -1.0f);  // -1 keeps the look
    EXPECT_EQ(lobby.body->GetMaterial().get(), before);
    EXPECT_EQ(lobby.looks.CurrentSkin()->skinName, "Coral");
}

TEST(RiderLooksTest, IndicesOutsideTheCatalogueTakeTheNearestEntry) {
    Lobby lobby;
    // There are two skins, so 7 becomes index 1 and -3 becomes index 0.
    lobby.looks.OverrideColor(&lobby.character, 7, -1.0f);
    EXPECT_EQ(lobby.looks.CurrentSkin()->skinName, "Glacier");
    lobby.looks.OverrideColor(&lobby.character, -3, -1.0f);
    EXPECT_EQ(lobby.looks.CurrentSkin()->skinName, "Coral");
    // -2 becomes board 0, which is the rider's default board: nothing is added and its own
    // renderer stays on.
    lobby.Board(-2, -1.0f);
    EXPECT_EQ(lobby.looks.BoardOverride(), nullptr);
    EXPECT_TRUE(lobby.board->Enabled());
    lobby.Board(99, -1.0f);  // the last board: drawn by the rider's own model
    EXPECT_EQ(lobby.looks.BoardIndex(), 3);
    EXPECT_EQ(lobby.looks.CurrentBoard()->boardName, "Builtin");
    EXPECT_EQ(lobby.looks.BoardOverride(), nullptr);
    EXPECT_TRUE(lobby.board->Enabled());
}

TEST(RiderLooksTest, AnAddedBoardReplacesTheDefaultOnTheBoardPart) {
    Lobby lobby;
    lobby.Board(1, 0.5f);
    engine::GameObject* added = lobby.looks.BoardOverride();
    ASSERT_NE(added, nullptr);
    // The default renderer is only disabled, not removed, so that board 0 can switch it on again
    // later.
    EXPECT_FALSE(lobby.board->Enabled());
    // The new model hangs from the board part at its origin and so follows it, but keeps the scale
    // of 2 from its template.
    EXPECT_EQ(added->GetTransform().Parent(), &lobby.board->GetTransform());
    EXPECT_EQ(added->GetTransform().LocalPosition(), engine::Vec3(0.0f));
    EXPECT_EQ(added->GetTransform().LocalScale(), engine::Vec3(2.0f));  // scale kept
    ASSERT_NE(lobby.looks.CurrentBoardRenderer(), nullptr);
    EXPECT_NE(lobby.looks.CurrentBoardRenderer(), lobby.board);
    // The request of 0.5 is halved, as for the body, and lands on the added model's own renderer.
    EXPECT_FLOAT_EQ(lobby.looks.CurrentBoardRenderer()->GetMaterial()->GetFloat("_Alpha"), 0.25f);

    // Another choice replaces the added board; board 0 brings the default back.
    lobby.Board(2, 1.0f);
    // Destruction is deferred and no frame has run since, so the old object can still be read
    // through this pointer.
    EXPECT_TRUE(added->IsDestroyPending());
    EXPECT_EQ(lobby.looks.CurrentBoardRenderer(), nullptr);  // no parts: no dither, its own look
    lobby.Board(0, 1.0f);
    EXPECT_EQ(lobby.looks.BoardOverride(), nullptr);
    EXPECT_TRUE(lobby.board->Enabled());
    EXPECT_FLOAT_EQ(lobby.board->GetMaterial()->GetFloat("_Alpha"), 1.0f);
}

TEST(RiderLooksTest, MissingPartsOrDataLeaveTheModelAsItIs) {
    Lobby noBoard(false);
    // Without a board part there is nothing to hang the model from, so the valid index 1 adds no
    // board.
    noBoard.Board(1, 0.5f);
    EXPECT_EQ(noBoard.looks.BoardOverride(), nullptr);

    Lobby lobby;
    // One call for each missing input: character for the board, board catalogue, character for the
    // skin. Each must return without a partial change.
    lobby.looks.OverrideBoard(nullptr, &lobby.boards, 1, 0.5f, lobby.Templates());
    lobby.looks.OverrideBoard(&lobby.character, nullptr, 1, 0.5f, lobby.Templates());
    lobby.looks.OverrideColor(nullptr, 1, 0.5f);
    EXPECT_EQ(lobby.looks.BoardOverride(), nullptr);
    EXPECT_EQ(lobby.looks.CurrentSkin(), nullptr);
    // Still the very same material object, so the 0.5 request was dropped before a separate
    // material was made.
    EXPECT_EQ(lobby.body->GetMaterial(), lobby.shared);
}

}  // namespace
}  // namespace game
