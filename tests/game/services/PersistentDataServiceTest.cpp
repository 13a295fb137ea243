#include <gtest/gtest.h>

#include "controller/simulated/SimulatedService.h"
#include "controller/storage/StateStorage.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/services/PersistentData.h"
#include "tests/controller/storage/TempStateDir.h"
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

// One run of the game on the state folder: the service over the shipped storage
// (the SQLite file), one account phone and that player's data.
class StateFolderSession {
  public:
    StateFolderSession(const std::filesystem::path& stateDir, const PersistentData::Services& shared)
        : _service(controller::StateStorage::Open(stateDir.string()), controller::ServiceSettings{}) {
        const std::optional<int> device =
            _service.ConnectAccount("Ann", controller::SimulatedService::BotToken(0));
        _service.DispatchPendingEvents();
        _uuid = device ? _service.GetUuid(*device) : std::string();
        PersistentData::Services services = shared;
        services.airCon = &_service;
        _data = std::make_unique<PersistentData>(_uuid, "Ann", services);
    }

    const std::string& Uuid() const { return _uuid; }
    PersistentData& Data() { return *_data; }
    controller::SimulatedService& Service() { return _service; }

    // Runs frames until every waiting write was stored and confirmed.
    void StoreEverything() {
        for (int frame = 0;
             frame < 4000 && (!_data->PendingWrites().empty() || _data->SaveOperationRunning()); ++frame) {
            _data->Update(1.0f / 60.0f);
            _service.DispatchPendingEvents();
        }
        ASSERT_TRUE(_data->PendingWrites().empty());
        ASSERT_FALSE(_data->SaveOperationRunning());
    }

  private:
    controller::SimulatedService _service;
    std::string _uuid;
    std::unique_ptr<PersistentData> _data;
};

// A lap's riding time, a track time and a won key that come before the stored
// data arrives must join what the state file holds, never replace it: the next
// session reads the sum of the riding time, the faster time of each track and
// every key.
TEST(PersistentDataServiceTest, WritesBeforeTheStoredDataArrivesLoseNothingInTheStateFile) {
    controller::testing::TempStateDir stateDir;
    const SelectableCharactersConfig characters = testing::MakeCharacters();
    const SelectableBoardsConfig boards = testing::MakeBoards();
    engine::Random random(5);
    const PersistentData::Services shared{nullptr, &characters, &boards, &random, [] { return true; }};
    MapDataConfig fastStored;  // the stored time stays the best
    fastStored.mapTranslationId = "map_a";
    MapDataConfig slowStored;  // the new time beats the stored one
    slowStored.mapTranslationId = "map_b";
    MapDataConfig newTrack;  // no stored time yet
    newTrack.mapTranslationId = "map_c";
    {
        StateFolderSession first(stateDir.Path(), shared);
        first.Data().Init();
        first.Service().DispatchPendingEvents();
        ASSERT_TRUE(first.Data().DataLoaded());
        first.Data().SetGameTimeExperience(1000);
        first.Data().SetMapTimeRecord(&fastStored, 50.0f);
        first.Data().SetMapTimeRecord(&slowStored, 60.0f);
        first.Data().AddUnlockKey("chr_bo");
        first.StoreEverything();
    }
    {
        StateFolderSession second(stateDir.Path(), shared);
        PersistentData& data = second.Data();
        data.Init();  // the request is on its way; its answer comes at the next dispatch
        data.SetGameTimeExperience(data.GameTimeExperience() + 30);
        EXPECT_TRUE(data.SetMapTimeRecord(&fastStored, 70.0f));  // nothing known yet: a first time
        EXPECT_TRUE(data.SetMapTimeRecord(&slowStored, 55.5f));
        EXPECT_TRUE(data.SetMapTimeRecord(&newTrack, 80.0f));
        data.AddUnlockKey("brd_new");
        for (int frame = 0; frame < 200; ++frame) {
            data.Update(1.0f / 60.0f);  // nothing may go out before the answer
        }
        EXPECT_FALSE(data.SaveOperationRunning());
        second.Service().DispatchPendingEvents();
        ASSERT_TRUE(data.DataLoaded());
        EXPECT_EQ(data.GameTimeExperience(), 1030);
        EXPECT_FLOAT_EQ(data.GetMapTimeRecord(&fastStored), 50.0f);
        EXPECT_FLOAT_EQ(data.GetMapTimeRecord(&slowStored), 55.5f);
        EXPECT_FALSE(data.SetMapTimeRecord(&fastStored, 60.0f));  // the stored best counts again
        second.StoreEverything();
    }
    StateFolderSession third(stateDir.Path(), shared);
    third.Data().Init();
    third.Service().DispatchPendingEvents();
    ASSERT_TRUE(third.Data().DataLoaded());
    EXPECT_EQ(third.Data().GameTimeExperience(), 1030);
    EXPECT_FLOAT_EQ(third.Data().GetMapTimeRecord(&fastStored), 50.0f);
    EXPECT_FLOAT_EQ(third.Data().GetMapTimeRecord(&slowStored), 55.5f);
    EXPECT_FLOAT_EQ(third.Data().GetMapTimeRecord(&newTrack), 80.0f);
    EXPECT_TRUE(third.Data().HasUnlockKey("chr_bo"));
    EXPECT_TRUE(third.Data().HasUnlockKey("brd_new"));
}

}  // namespace
}  // namespace game
