/*
 * Exercises SqliteStorage through its public calls, on a real file in a temporary folder or on a
 * database in memory. The durability tests let one storage go out of scope and open the same path
 * again, so the results must come from the file. States that SqliteStorage cannot produce itself
 * are set up with raw bytes or through the sqlite3 C API on the same path. A refusal is checked by
 * its empty result and by its log text, so the LogCapture has to exist before the call under test.
 */
#include "controller/storage/SqliteStorage.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/Log.h"
#include "tests/controller/storage/TempStateDir.h"

namespace controller {
namespace {

using testing::TempStateDir;

// Both list names are fixed, so all scores made here compete in one list unless a test asks for
// another. The braces fill HighScoreRecord by position, so a change in its field order must be
// mirrored here.
HighScoreRecord Score(const std::string& uuid, double score, const std::string& data = "{}") {
    return HighScoreRecord{"Alpine Pass", "1-6", uuid, "nick " + uuid, score, "x seconds", data, 1, 0};
}

TEST(SqliteStorage, ValuesAndScoresSurviveReopeningTheFile) {
    TempStateDir dir;
    {
        auto storage = SqliteStorage::OpenFile(dir.Database());
        ASSERT_TRUE(storage);
        ASSERT_TRUE(storage->SaveAccount({"u1", "Ann", "de"}));
        ASSERT_TRUE(storage->StoreValue("u1", "chr", "\"3\""));
        ASSERT_TRUE(storage->StoreValue("u1", "chr", "\"4\""));  // replaces
        ASSERT_TRUE(storage->StoreHighScore(Score("u1", 3500, R"({"ghostData":"abc"})")));
        ASSERT_TRUE(storage->AddFriendship("u1", "u2"));
        // Committed means visible to a second connection while the first is still open.
        auto other = SqliteStorage::OpenFile(dir.Database());
        ASSERT_TRUE(other);
        EXPECT_EQ(other->LoadValues("u1")->at("chr"), "\"4\"");
    }
    auto storage = SqliteStorage::OpenFile(dir.Database());
    ASSERT_TRUE(storage);
    EXPECT_EQ(storage->FindAccount("u1")->countryCode, "de");
    // The key "chr" was stored twice, so a size of 1 shows that the second store replaced the
    // first instead of adding to it.
    EXPECT_EQ(storage->LoadValues("u1")->size(), 1u);
    const auto scores = storage->HighScores("Alpine Pass", "1-6");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].dataJson, R"({"ghostData":"abc"})");
    // The friendship was added as u1 to u2 and is read here from the side of u2, so it has to hold
    // in both directions.
    EXPECT_EQ(storage->Friends("u2"), std::vector<std::string>{"u1"});
    // An unknown account gives a result that is present but empty, not a missing one.
    EXPECT_TRUE(storage->LoadValues("nobody")->empty());

    struct stat info {};
    ASSERT_EQ(::stat(dir.Database().c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries. 0600 lets the owner read and
    // write and gives group and others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(SqliteStorage, ValuesThatLookLikeSqlAreStoredVerbatim) {
    auto storage = SqliteStorage::OpenInMemory();
    ASSERT_TRUE(storage);
    // Pasted into a statement, the quote and bracket would close a string and its value list, and
    // the dashes would turn the rest into a comment. This text and the next serve as account id,
    // nickname, key, value and score data.
    const std::string evil = "x'); DROP TABLE persistent_values; --";
    const std::string quoted = "\"Robert'); DELETE FROM accounts WHERE ('1'='1\"";
    ASSERT_TRUE(storage->SaveAccount({evil, quoted, "us"}));
    ASSERT_TRUE(storage->StoreValue(evil, quoted, evil));
    ASSERT_TRUE(storage->StoreValue("plain", "k", "\"v\""));
    ASSERT_TRUE(storage->StoreHighScore(Score(evil, 10, quoted)));

    EXPECT_EQ(storage->FindAccount(evil)->nickname, quoted);
    EXPECT_EQ(storage->LoadValues(evil)->at(quoted), evil);
    // This row has nothing to do with the odd strings. Reading it back shows that the table and
    // its other contents survived them.
    EXPECT_EQ(storage->LoadValues("plain")->at("k"), "\"v\"");
    EXPECT_EQ(storage->HighScores("Alpine Pass", "1-6").at(0).dataJson, quoted);
    // Spliced into a query, this text would make the condition true for every row and find the
    // account above. Compared as plain text, it matches none.
    EXPECT_FALSE(storage->FindAccount("' OR '1'='1"));
}

TEST(SqliteStorage, AnAccountKeepsItsBestScoreAndTiesGoToTheEarlier) {
    auto storage = SqliteStorage::OpenInMemory();
    ASSERT_TRUE(storage->StoreHighScore(Score("a", 3000)));
    ASSERT_TRUE(storage->StoreHighScore(Score("b", 3100)));
    ASSERT_TRUE(storage->StoreHighScore(Score("c", 3000)));
    ASSERT_TRUE(storage->StoreHighScore(Score("b", 2000)));  // worse: kept 3100
    ASSERT_TRUE(storage->StoreHighScore(Score("a", 3000)));  // equal: stays earlier than c
    const auto scores = storage->HighScores("Alpine Pass", "1-6");
    // Five stores by three accounts leave one row each, sorted by score from high to low and then
    // by who reached it first: b 3100, a 3000, c 3000.
    ASSERT_EQ(scores.size(), 3u);
    EXPECT_EQ(scores[0].uuid, "b");
    EXPECT_EQ(scores[0].score, 3100);
    EXPECT_EQ(scores[1].uuid, "a");
    EXPECT_EQ(scores[2].uuid, "c");
    EXPECT_TRUE(storage->HighScores("Alpine Pass", "2-6").empty());
}

TEST(SqliteStorage, ACorruptFileIsMovedAsideAndAFreshOneStarted) {
    TempStateDir dir;
    // The temporary stream closes at the end of the statement, so all 4096 bytes are in the file
    // before OpenFile looks at it.
    std::ofstream(dir.Database(), std::ios::binary) << std::string(4096, 'Z');
    engine::LogCapture log;
    auto storage = SqliteStorage::OpenFile(dir.Database());
    ASSERT_TRUE(storage);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "moved it aside"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "splitslope.sqlite.corrupt-1"));
    // A successful store shows that the replacement has its tables, not just that a file could be
    // opened.
    EXPECT_TRUE(storage->StoreValue("u", "k", "\"v\""));

    // A second bad file gets the next free name.
    storage.reset();
    std::filesystem::remove(dir.Database());
    // This starts like SQLite's 16-byte header but has a space where the closing zero byte
    // belongs, so matching the visible words is not enough to accept a file.
    std::ofstream(dir.Database(), std::ios::binary) << "SQLite format 3 but not really";
    ASSERT_TRUE(SqliteStorage::OpenFile(dir.Database()));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "splitslope.sqlite.corrupt-2"));
}

TEST(SqliteStorage, AFileFromANewerSchemaIsLeftAlone) {
    TempStateDir dir;
    {
        auto storage = SqliteStorage::OpenFile(dir.Database());
        ASSERT_TRUE(storage->StoreValue("u", "k", "\"v\""));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.Database().c_str(), &db), SQLITE_OK);
    // SQLite keeps user_version in the database header for the application's own use. The file
    // stays a valid database, and only this number sets it apart.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    engine::LogCapture log;
    EXPECT_FALSE(SqliteStorage::OpenFile(dir.Database()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "newer version"));
    // A newer file must not take the path for corrupt ones, which would rename a good database.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "splitslope.sqlite.corrupt-1"));
}

TEST(SqliteStorage, AReadOnlyFileIsRefusedRatherThanFailingEveryStore) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes to read-only files";
    }
    TempStateDir dir;
    // The returned storage is a temporary, so the file is created and closed again before its
    // permissions change.
    ASSERT_TRUE(SqliteStorage::OpenFile(dir.Database()));
    std::filesystem::permissions(dir.Database(), std::filesystem::perms::owner_read);
    engine::LogCapture log;
    EXPECT_FALSE(SqliteStorage::OpenFile(dir.Database()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "read-only"));
}

// A run for the online service is stored and queued in one commit: both survive a
// restart, the queue keeps every run in order until each is taken off, and a store
// that cannot commit leaves neither.
TEST(SqliteStorage, ARunIsStoredAndQueuedTogetherOrNotAtAll) {
    TempStateDir dir;
    std::optional<int64_t> first, second;
    {
        auto storage = SqliteStorage::OpenFile(dir.Database());
        ASSERT_TRUE(storage);
        first = storage->StoreAndQueueHighScore(Score("u1", 3400, R"({"ghostData":"a"})"));
        second = storage->StoreAndQueueHighScore(Score("u1", 3300, R"({"ghostData":"b"})"));
        ASSERT_TRUE(first && second);
        // Ids grow in the order of queueing, which lets the checks below match them to positions
        // in the queue.
        EXPECT_LT(*first, *second);
    }
    auto storage = SqliteStorage::OpenFile(dir.Database());
    ASSERT_TRUE(storage);
    std::vector<QueuedHighScore> queued = storage->QueuedHighScores();
    ASSERT_EQ(queued.size(), 2u) << "a worse run is still queued: the service keeps the best";
    EXPECT_EQ(queued[0].id, *first);
    EXPECT_EQ(queued[0].record.dataJson, R"({"ghostData":"a"})");
    EXPECT_EQ(queued[1].record.score, 3300);
    EXPECT_NE(queued[0].record.storedAtMs, 0);
    ASSERT_EQ(storage->HighScores("Alpine Pass", "1-6").size(), 1u);
    EXPECT_EQ(storage->HighScores("Alpine Pass", "1-6")[0].score, 3400);  // the list keeps the best
    ASSERT_TRUE(storage->RemoveQueuedHighScore(*first));
    ASSERT_EQ(storage->QueuedHighScores().size(), 1u);
    EXPECT_EQ(storage->QueuedHighScores()[0].id, *second);

    // Another writer holds the file: the store fails as a whole.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dir.Database().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first
    // write. Nothing needs to be changed to block the store.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        engine::LogCapture log;
        EXPECT_FALSE(storage->StoreAndQueueHighScore(Score("u2", 3500)));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "StoreAndQueueHighScore"));
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The refused run came from a new account, so a half-finished store would raise one of these
    // two counts from 1 to 2.
    EXPECT_EQ(storage->QueuedHighScores().size(), 1u);
    EXPECT_EQ(storage->HighScores("Alpine Pass", "1-6").size(), 1u);
    // The same storage works again once the lock is gone, so the failed store left no transaction
    // open on it.
    EXPECT_TRUE(storage->StoreAndQueueHighScore(Score("u2", 3500)));
}

}  // namespace
}  // namespace controller
