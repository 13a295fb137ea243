#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "game/race/LobbyScene.h"
#include "game/race/PrizeCutscene.h"
#include "game/race/PrizesScene.h"
#include "tests/game/race/RaceRig.h"

namespace game::testing {
namespace {

using S = GameStates;

engine::Transform* Anchor(const std::string& name) {
    MapManager* map = MapManager::Instance();
    TransformsCollection* anchors = map ? map->MapTransformsCollection() : nullptr;
    engine::Transform* found = nullptr;
    return anchors && anchors->TryGetTransfom(name, found) ? found : nullptr;
}

// Where a world point shows in a camera's picture (normalised device coordinates).
glm::vec3 OnScreen(const engine::Camera& camera, const engine::Vec3& point) {
    const glm::vec4 clip =
        engine::ProjectionMatrix(camera.View(), {1280, 720}) * camera.View().view * glm::vec4(point, 1.0f);
    return glm::vec3(clip) / clip.w;
}

TEST(SetupScenes, TheLobbyShowsFourPlacesFromLeftToRightFacingItsCamera) {
    RaceRig race;
    race.OpenMapChoice(2);
    race.Mode()->SetCurrentlySelectedMapIdx(0);
    race.rig.Tap(race.ids[0], "button_confirmMap");
    race.rig.Seconds(0.2);
    ASSERT_EQ(race.State(), S::SETUP_CHARACTERS);

    engine::Transform* cameraAnchor = Anchor("LobbyCam");
    ASSERT_NE(cameraAnchor, nullptr);
    const auto* camera = cameraAnchor->GetGameObject().GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(camera->IsActiveAndEnabled());
    float left = -2.0f;
    for (int seat = 0; seat < LobbyScene::c_slotCount; ++seat) {
        engine::Transform* slot = Anchor("LobbySlot_" + std::to_string(seat));
        ASSERT_NE(slot, nullptr) << seat;
        // A rider standing there is in the picture, head and feet, right of the seat before.
        for (const float height : {0.0f, 1.8f}) {
            const glm::vec3 seen = OnScreen(*camera, slot->Position() + engine::Vec3{0.0f, height, 0.0f});
            EXPECT_GT(seen.x, -0.95f) << seat;
            EXPECT_LT(seen.x, 0.95f) << seat;
            EXPECT_GT(seen.y, -0.95f) << seat;
            EXPECT_LT(seen.y, 0.95f) << seat;
            EXPECT_GT(seen.z, -1.0f) << seat;
            EXPECT_LT(seen.z, 1.0f) << seat;
        }
        // In the middle of its quarter of the picture, under its player's column.
        const float x = OnScreen(*camera, slot->Position()).x;
        EXPECT_NEAR(x, -0.75f + 0.5f * static_cast<float>(seat), 0.05f) << seat;
        EXPECT_GT(x, left) << seat;
        left = x;
        // The place faces the camera, so its rider does.
        const engine::Vec3 towardsCamera = cameraAnchor->Position() - slot->Position();
        EXPECT_GT(glm::dot(slot->Forward(), glm::normalize(towardsCamera)), 0.9f) << seat;
    }
}

TEST(SetupScenes, ContinuingAfterAPrizeGoesThroughTheCeremonyBackToTheTrackChoice) {
    RaceRig race;
    race.OpenMapChoice(1);
    race.Mode()->SetCurrentlySelectedMapIdx(0);
    race.RaceFromMapChoice();
    const int device = race.ids[0];
    race.rig.Seconds(90);  // under the 100 s that open "locked"
    for (int i = 0; i < 3; ++i) {
        race.Cross(device);
    }
    race.rig.Seconds(1.25 + 1.25 + 3.0 + 1.0);  // not ready, the results, the boards
    ASSERT_EQ(race.State(), S::END);
    ASSERT_TRUE(race.Mode()->HasPrizesPending(race.rig.Player(device)));

    // Leaving the prizes scene for home: had its ceremony run and ended?
    int ceremoniesEnded = -1;
    auto leaving = race.rig.manager->OnGameStateChange.Subscribe([&](GameStates state) {
        if (state != S::RESET || ceremoniesEnded >= 0) {
            return;
        }
        engine::Transform* anchor = Anchor("PrizeCutscene");
        const auto* cutscene = anchor ? anchor->GetGameObject().GetComponent<PrizeCutscene>() : nullptr;
        ceremoniesEnded = cutscene ? cutscene->SequencesStarted() : 0;
    });
    race.rig.Tap(device, "button_restart");
    EXPECT_EQ(race.State(), S::PRIZES);
    race.rig.Seconds(4.0);  // the prizes scene loads; the player's stage shows the track won
    engine::Transform* anchor = Anchor("PrizeCutscene");
    const auto* cutscene = anchor ? anchor->GetGameObject().GetComponent<PrizeCutscene>() : nullptr;
    ASSERT_NE(cutscene, nullptr);
    const PrizePodiumPlace* stage = cutscene->PodiumOf(race.rig.Player(device));
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->ShownKind(), PrizeKind::Track);
    EXPECT_EQ(race.State(), S::PRIZES);  // until the player steps on
    race.rig.Tap(device, "button_restart");
    race.rig.Seconds(2.0);
    EXPECT_EQ(ceremoniesEnded, 1);
    EXPECT_EQ(race.State(), S::SETUP_MAP);
    ASSERT_NE(race.Mode(), nullptr);
    EXPECT_FALSE(race.Mode()->HasPrizesPending(race.rig.Player(device)));  // a fresh mode
}

TEST(SetupScenes, ThePrizesSceneCarriesTheCeremonyOnItsAnchor) {
    engine::Runtime runtime;
    PrizesScene::Register(runtime.Scenes());
    ASSERT_TRUE(runtime.Scenes().LoadScene(PrizesScene::c_sceneName));
    engine::Transform* anchor = Anchor("PrizeCutscene");
    ASSERT_NE(anchor, nullptr);
    auto* cutscene = anchor->GetGameObject().GetComponent<PrizeCutscene>();
    ASSERT_NE(cutscene, nullptr);
    int finished = 0;
    cutscene->StartPrizesSequence([&finished] { ++finished; });
    // Nobody to show prizes to: it ends after its closing pause.
    for (int frame = 0; frame < 30; ++frame) {
        runtime.Tick(1.0f / 60.0f);
    }
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(cutscene->SequencesStarted(), 1);
}

}  // namespace
}  // namespace game::testing
