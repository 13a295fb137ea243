/*
 * Saves a player's values through one PersistentData and reads them back through a second, with
 * the simulated controller service in between. Answers and confirmations arrive only when the
 * service's events are dispatched, so DispatchPendingEvents has to follow each Init and each frame
 * of the save loop. The first object is gone before the second is created, so what the second
 * reports can only have come out of the service's storage.
 */
#include <gtest/gtest.h>

#include "controller/simulated/SimulatedService.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/services/PersistentData.h"
#include "tests/game/content/TestCatalogue.h"

namespace game {
namespace {

// The stored form travels through the simulated controller service and its storage.
TEST(PersistentDataServiceTest, ValuesComeBackFromTheServiceStorage) {
    controller::SimulatedService service;
    const std::optional<int> device =
        service.ConnectAccount("Ann", controller::SimulatedService::BotToken(0));
    ASSERT_TRUE(device);
    service.DispatchPendingEvents();
    const std::string uuid = service.GetUuid(*device);
    ASSERT_FALSE(uuid.empty());

    const SelectableCharactersConfig characters = testing::MakeCharacters();
    const SelectableBoardsConfig boards = testing::MakeBoards();
    engine::Random random(5);
    PersistentData::Services services{&service, &characters, &boards, &random, [] { return true; }};
    MapDataConfig track;
    track.mapTranslationId = "map_a";
    {
        PersistentData data(uuid, "Ann", services);
        data.Init();
        service.DispatchPendingEvents();
        ASSERT_TRUE(data.DataLoaded());
        data.AddUnlockKey("chr_bo");
        data.SetSelectedCharacterIdx(1);
        data.SetCompletedTutorial(true);
        data.SetMapTimeRecord(&track, 42.5f);
        // Each frame may start a store and then delivers its confirmation. The limit of 2000
        // frames, about 33 simulated seconds, turns a confirmation that never comes into a failed
        // assertion below instead of an endless loop.
        for (int frame = 0; frame < 2000 && (!data.PendingWrites().empty() || data.SaveOperationRunning());
             ++frame) {
            data.Update(1.0f / 60.0f);
            service.DispatchPendingEvents();
        }
        ASSERT_TRUE(data.PendingWrites().empty());
        ASSERT_FALSE(data.SaveOperationRunning());  // every store was confirmed
    }
    PersistentData again(uuid, "Ann", services);
    again.Init();
    service.DispatchPendingEvents();
    ASSERT_TRUE(again.DataLoaded());
    EXPECT_TRUE(again.HasUnlockKey("chr_bo"));
    EXPECT_EQ(again.SelectedCharacterIdx(), 1);
    EXPECT_TRUE(again.CompletedTutorial());
    EXPECT_FLOAT_EQ(again.GetMapTimeRecord(&track), 42.5f);
}

}  // namespace
}  // namespace game
