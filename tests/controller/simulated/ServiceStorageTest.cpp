/*
 * Checks how a simulated controller service keeps player values and high scores in its storage,
 * and what it reports back to the game. Calls on the service do their work on the storage, but the
 * answers are events that wait for DispatchPendingEvents, so each test acts, dispatches and then
 * reads what an Answers object collected. A database file is used where data must outlive the
 * service, an in-memory one elsewhere, and a wrapper with a switch makes writes fail on demand.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "controller/simulated/SimulatedService.h"
#include "controller/storage/SqliteStorage.h"
#include "engine/core/Log.h"
#include "tests/controller/storage/TempStateDir.h"

namespace controller {
namespace {

using testing::TempStateDir;

// Storage whose writes can be made to fail, as a full disk would.
class FailingStorage : public Storage {
  public:
    // Affects values and high scores only. Accounts can still be saved, so a player can connect
    // while it is set.
    bool failWrites = false;

    bool SaveAccount(const AccountRecord& a) override { return _inner->SaveAccount(a); }
    std::optional<AccountRecord> FindAccount(const std::string& u) override { return _inner->FindAccount(u); }
    std::optional<Values> LoadValues(const std::string& u) override { return _inner->LoadValues(u); }
    bool StoreValue(const std::string& u, const std::string& k, const std::string& v) override {
        // A failed write never reaches the inner storage, so it leaves nothing behind.
        return !failWrites && _inner->StoreValue(u, k, v);
    }
    bool StoreHighScore(const HighScoreRecord& r) override {
        return !failWrites && _inner->StoreHighScore(r);
    }
    std::vector<HighScoreRecord> HighScores(const std::string& n, const std::string& v) override {
        return _inner->HighScores(n, v);
    }
    bool AddFriendship(const std::string& a, const std::string& b) override {
        return _inner->AddFriendship(a, b);
    }
    std::vector<std::string> Friends(const std::string& u) override { return _inner->Friends(u); }

  private:
    std::unique_ptr<Storage> _inner = SqliteStorage::OpenInMemory();
};

// Records every answer event of a service.
struct Answers {
    // The handlers capture this, so an Answers must stay where it was built and not be copied or
    // moved.
    explicit Answers(AirConClient& client)
        : loadedSub(client.OnPersistentDataLoaded.Subscribe(
              [this](const nlohmann::json& d) { loaded.push_back(d); })),
          storedSub(
              client.OnPersistentDataStored.Subscribe([this](const std::string& u) { stored.push_back(u); })),
          scoresSub(client.OnHighScores.Subscribe([this](const nlohmann::json& s) { scores.push_back(s); })),
          scoreStoredSub(client.OnHighScoreStored.Subscribe(
              [this](const nlohmann::json& s) { scoreStored.push_back(s); })) {}

    std::vector<nlohmann::json> loaded;
    std::vector<std::string> stored;
    std::vector<nlohmann::json> scores;
    std::vector<nlohmann::json> scoreStored;
    // Declared after the lists, so the lists exist before the first handler can run and are
    // destroyed after the subscriptions.
    engine::Subscription loadedSub, storedSub, scoresSub, scoreStoredSub;
};

struct Player {
    int deviceId;
    std::string uuid;
};

// The index picks the bot token and so the account: tests use a different one for each player. The
// dispatch also delivers any other answers still waiting.
Player Connect(SimulatedService& service, const std::string& nickname, int index) {
    const int id = service.ConnectAccount(nickname, SimulatedService::BotToken(index)).value();
    service.DispatchPendingEvents();
    return {id, service.GetUuid(id)};
}

TEST(ServiceStorage, AStoreIsConfirmedOnlyWhenCommittedAndSurvivesARestart) {
    TempStateDir dir;
    std::string uuid;
    {
        // The block closes this service before the file is opened again, so the second one can
        // know only what was written to disk.
        SimulatedService service(SqliteStorage::OpenFile(dir.Database()), {});
        Answers answers(service);
        uuid = Connect(service, "Ann", 1).uuid;
        // Used as both key and value. If it were pasted into the SQL text it would end the string
        // and drop the table; it must come back unchanged instead.
        const std::string tricky = "1'); DROP TABLE persistent_values; --";
        service.StorePersistentData("chr", "3", uuid);
        service.StorePersistentData(tricky, tricky, uuid);
        EXPECT_TRUE(answers.stored.empty());  // heard on the next dispatch only
        service.DispatchPendingEvents();
        EXPECT_EQ(answers.stored, (std::vector<std::string>{uuid, uuid}));
        // What was confirmed is in the file: a second connection sees it.
        auto reader = SqliteStorage::OpenFile(dir.Database());
        // Values are stored as JSON text, so the string 3 carries its quotes in the database, and
        // loading turns it back into a plain "3".
        EXPECT_EQ(reader->LoadValues(uuid)->at("chr"), "\"3\"");
        EXPECT_EQ(reader->LoadValues(uuid)->at(tricky), nlohmann::json(tricky).dump());
    }
    SimulatedService restarted(SqliteStorage::OpenFile(dir.Database()), {});
    Answers answers(restarted);
    // An unknown uuid is left out of the answer, not returned as an empty entry, hence the size of
    // 1 below.
    restarted.RequestPersistentData({uuid, "not-an-account"});
    restarted.DispatchPendingEvents();
    ASSERT_EQ(answers.loaded.size(), 1u);
    const nlohmann::json& values = answers.loaded[0];
    EXPECT_EQ(values.size(), 1u);
    EXPECT_EQ(values[uuid]["chr"], "3");
    EXPECT_EQ(values[uuid]["1'); DROP TABLE persistent_values; --"], "1'); DROP TABLE persistent_values; --");
}

TEST(ServiceStorage, FailedOrRefusedStoresAreNeverConfirmed) {
    auto storage = std::make_unique<FailingStorage>();
    // Taken before the move: the service then owns the storage, but the object stays at the same
    // address, so the switch can still be reached while the service lives.
    FailingStorage& failing = *storage;
    SimulatedService service(std::move(storage), {});
    Answers answers(service);
    const std::string uuid = Connect(service, "Ann", 1).uuid;
    // Starts after the connect, so only errors from the calls below are counted.
    engine::LogCapture log;

    failing.failWrites = true;
    service.StorePersistentData("chr", "3", uuid);
    service.StoreHighScore("Alpine Pass", "1-6", 3500, uuid, {{"ghostData", "g"}}, "100 seconds");
    // Writes work again, so the calls that follow are turned down for their own arguments.
    failing.failWrites = false;
    service.StorePersistentData("chr", "3", "");              // a guest
    service.StorePersistentData("chr", "3", "someone-else");  // no such account
    service.StorePersistentData("", "3", uuid);               // no key
    service.StoreHighScore("Alpine Pass", "1-6", 3500, uuid, "not an object", "x");
    service.StoreHighScore("Alpine Pass", "1-6", std::nan(""), uuid, nlohmann::json::object(), "x");
    service.DispatchPendingEvents();
    EXPECT_TRUE(answers.stored.empty());
    EXPECT_TRUE(answers.scoreStored.empty());
    // Seven calls went wrong: two failed writes and five refusals.
    EXPECT_GE(log.Count(engine::LogLevel::Error), 5u);
}

TEST(ServiceStorage, HighScoresRankWorldCountryAndFriends) {
    ServiceSettings settings;
    settings.countryCode = "DE";
    SimulatedService service(SqliteStorage::OpenInMemory(), settings);
    Answers answers(service);
    // Ann and Bob play together; Cat plays alone later.
    const Player ann = Connect(service, "Ann", 1);
    const Player bob = Connect(service, "Bob", 2);
    // Both leave before Cat connects. Playing at the same time is what makes friends, so Cat must
    // not overlap with them.
    service.Disconnect(ann.deviceId);
    service.Disconnect(bob.deviceId);
    service.DispatchPendingEvents();
    const Player cat = Connect(service, "Cat", 3);
    // Dan's account was made in another country.
    service.GetStorage().SaveAccount({"dan", "Dan", "fr"});

    const nlohmann::json ghost{{"ghostData", "abc"}};
    service.StoreHighScore("Alpine Pass", "1-6", 3516.5, ann.uuid, ghost, "83.5 seconds");
    service.StoreHighScore("Alpine Pass", "1-6", 3500, bob.uuid, ghost, "100 seconds");
    service.StoreHighScore("Alpine Pass", "1-6", 3516.5, cat.uuid, ghost, "83.5 seconds");
    service.StoreHighScore("Alpine Pass", "1-6", 3550, "dan", ghost, "50 seconds");
    service.StoreHighScore("Alpine Pass", "1-6", 3400, ann.uuid, ghost, "200 seconds");  // worse: best stays
    service.DispatchPendingEvents();
    ASSERT_EQ(answers.scoreStored.size(), 5u);
    // The rank is taken when the score is stored, not at the dispatch: Ann was alone then and is
    // first, although Dan has passed her by the time this is read.
    EXPECT_EQ(answers.scoreStored[0]["ranks"]["world"], 1);
    // Ann's 3400 is confirmed with the best she keeps, 3516.5, which is second behind Dan's 3550.
    EXPECT_EQ(answers.scoreStored[4]["score"], 3516.5);
    EXPECT_EQ(answers.scoreStored[4]["ranks"]["world"], 2);

    service.RequestHighScores("Alpine Pass", "1-6", {bob.uuid}, {"world", "country", "friends"}, 8, 0);
    service.DispatchPendingEvents();
    ASSERT_EQ(answers.scores.size(), 1u);
    // Keyed by name, so the checks don't depend on the order of entries, which the tie between Ann
    // and Cat leaves open.
    std::map<std::string, nlohmann::json> byName;
    for (const nlohmann::json& entry : answers.scores[0]) {
        byName[entry["nicknames"][0]] = entry;
    }
    // Three rankings were asked for, yet each player has one entry that carries all the ranks that
    // apply.
    ASSERT_EQ(byName.size(), 4u);
    EXPECT_EQ(byName["Dan"]["ranks"], (nlohmann::json{{"world", 1}}));
    EXPECT_EQ(byName["Ann"]["ranks"], (nlohmann::json{{"world", 2}, {"country", 1}, {"friends", 1}}));
    EXPECT_EQ(byName["Cat"]["ranks"], (nlohmann::json{{"world", 2}, {"country", 1}}));
    // Ann and Cat share second place and use up two places, so Bob is fourth in the world. Without
    // Dan he is third in the country, and among friends only Ann is ahead of him.
    EXPECT_EQ(byName["Bob"]["ranks"], (nlohmann::json{{"world", 4}, {"country", 3}, {"friends", 2}}));
    // Marks the player whose uuid was in the request.
    EXPECT_EQ(byName["Bob"]["relationship"], "requested");
    // The setting was "DE"; the code is reported in lower case.
    EXPECT_EQ(byName["Ann"]["location_country_code"], "de");
    EXPECT_EQ(byName["Ann"]["location_country_name"], "Germany");
    EXPECT_EQ(byName["Ann"]["data"], ghost);
    EXPECT_EQ(byName["Ann"]["score"], 3516.5);
}

}  // namespace
}  // namespace controller
