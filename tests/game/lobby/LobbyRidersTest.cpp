// The lobby of the shipped game: four bots walk to it, each player's rider stands
// at its seat's place in the chosen look, and each plate sits over its rider as
// the lobby camera sees it.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/assets/DataFolder.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/BootGame.h"
#include "game/boot/GameSession.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/rider/PlayerController.h"
#include "game/ui/screens/LobbyEntry.h"
#include "game/ui/screens/LobbyScreen.h"

namespace game {
namespace {

// The folder is opened on the first call and kept in a static, so the address handed to SetMain
// and to the boot settings stays valid for the whole test.
const engine::DataFolder& Data() {
    static const engine::DataFolder data = engine::DataFolder::Open(SPLITSLOPE_SOURCE_DIR "/data").Value();
    return data;
}

TEST(LobbyRiders, EachRiderStandsAtItsSeatsPlaceInItsLookWithItsPlateOverIt) {
    // Set before the boot, because riders are dressed from the main data folder and not only from
    // the one in the settings.
    engine::DataFolder::SetMain(&Data());
    engine::Runtime runtime;
    GameBootSettings settings;
    settings.data = &Data();
    settings.memoryStorage = true;
    settings.bots = 4;
    settings.seed = 5;
    std::string error;
    std::unique_ptr<GameSession> session = BootGame(runtime, settings, error);
    ASSERT_NE(session, nullptr) << error;
    GameManager* game = GameManager::Game();
    const auto screens = runtime.Scenes().PersistentScene().FindComponents<LobbyScreen>(true);
    // Exactly one lobby screen must exist; stopping here also keeps front() below from reading an
    // empty list.
    ASSERT_EQ(screens.size(), 1u);
    const LobbyScreen& lobby = *screens.front();
    // True only in character setup, with exactly four players playing and a rider present for each
    // of them.
    auto everyoneStands = [&] {
        const auto playing = game->FindAirPlayers([](const AirPlayer& p) { return p.IsPlaying(); });
        return game->GameState() == GameStates::SETUP_CHARACTERS && playing.size() == 4 &&
               std::all_of(playing.begin(), playing.end(),
                           [&](const AirPlayer* p) { return lobby.Riders().Rider(*p) != nullptr; });
    };
    // Runs at most 7200 frames, two minutes of game time, and stops early at the second frame that
    // meets the condition. The count is not reset in between and the loop can also run out, so the
    // condition is asserted again afterwards.
    for (int frame = 0, standing = 0; frame < 60 * 120 && standing < 2; ++frame) {
        runtime.Tick(1.0f / 60.0f);
        standing += everyoneStands() ? 1 : 0;  // a frame more: the plates have followed
    }
    ASSERT_TRUE(everyoneStands());
    const engine::Camera* camera = LobbyRiders::LobbyCamera();
    ASSERT_NE(camera, nullptr) << "the lobby scene's camera";
    int riders = 0;
    for (AirPlayer* player : game->FindAirPlayers([](const AirPlayer& p) { return p.IsPlaying(); })) {
        SCOPED_TRACE(player->Nickname());
        const PlayerController* rider = lobby.Riders().Rider(*player);
        ASSERT_NE(rider, nullptr);
        ++riders;
        const engine::Transform* slot = LobbyRiders::Slot(player->PlayerId());
        ASSERT_NE(slot, nullptr);
        EXPECT_LT(glm::distance(rider->GetTransform().Position(), slot->Position()), 0.3f) << "at its place";
        EXPECT_TRUE(rider->MovementDisabed());
        // Both sides are pointers: the rider must use the catalogue's own entry for the stored
        // choice, and an equal copy would not pass.
        EXPECT_EQ(rider->CharacterData(),
                  &game->Characters().Item(player->PersistentStorage().SelectedCharacterIdx()));
        // The plate over its rider: across the panel where the camera sees it, in the seat's quarter.
        const std::optional<glm::vec2> seen = lobby.Riders().ViewportPoint(*player, *camera);
        ASSERT_TRUE(seen);
        // The viewport's width is split into four equal parts by player id, counted from zero: id
        // 2 must be seen between 0.5 and 0.75.
        const float quarter = static_cast<float>(player->PlayerId());
        EXPECT_GT(seen->x, quarter / 4.0f);
        EXPECT_LT(seen->x, (quarter + 1.0f) / 4.0f);
        EXPECT_GT(seen->y, 0.3f) << "above the plate";
        const LobbyEntry* plate = lobby.Plate(*player);
        ASSERT_NE(plate, nullptr);
        // The plate's left anchor must match the rider's projected x almost to the last bit, which
        // is why the loop above runs one frame more.
        EXPECT_FLOAT_EQ(plate->GetComponent<engine::RectTransform>()->AnchorMin().x, seen->x);
        EXPECT_FALSE(plate->PortraitShown()) << "the rider stands there instead of its picture";
    }
    EXPECT_EQ(riders, 4);
    // The session goes first, while the runtime and the main data folder it was booted with are
    // still in place.
    session.reset();
    engine::DataFolder::SetMain(nullptr);
}

}  // namespace
}  // namespace game
