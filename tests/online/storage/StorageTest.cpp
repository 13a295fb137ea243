// The storage on SQLite and (when a server is named) PostgreSQL alike: schema
// steps applied once, a newer database left alone, board reads served by
// indexes, and a confirmed store kept whatever comes after it.
#include <gtest/gtest.h>

#include <thread>

#include "online/server/security/Secrets.h"
#include "online/server/storage/Migrations.h"
#include "online/server/storage/ScoreRows.h"
#include "online/server/storage/Storage.h"
#include "online/server/storage/StorageError.h"
#include "tests/online/support/TestDatabase.h"

namespace online::testing {
namespace {

class StorageContract : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        // The macro returns from SetUp before a database is made. The test body does not run after
        // a skip, so no test meets the null pointer.
        SKIP_WITHOUT_BACKEND(GetParam());
        database = std::make_unique<TestDatabase>(GetParam());
    }

    // Each call gives a separate Storage on the same database, which is how the tests reopen it or
    // look at it from a second side.
    std::unique_ptr<Storage> Open() { return Storage::Open(database->Url(), 4); }

    // Makes a new console for each call and saves the account under it; Save fills in the record
    // whose id the submissions need.
    AccountRecord Account(Storage& storage, const std::string& uid) {
        const ConsoleRecord console =
            storage.consoles.Create("C" + Secrets::RandomHex(8), Secrets::Sha256Hex(Secrets::NewSecret()));
        AccountRecord account;
        storage.accounts.Save(console.id, uid, "Rider " + uid, "de", "P" + Secrets::RandomHex(8), account);
        return account;
    }

    static ScoreSubmission Run(const AccountRecord& account, double score) {
        return {account.id, {"Pinewood Run", "1-6"}, score, "a run", R"({"ghostData":"AAAA"})"};
    }

    std::unique_ptr<TestDatabase> database;
};

TEST_P(StorageContract, SchemaStepsRunOnceAndANewerDatabaseIsLeftAlone) {
    // This storage is a temporary, closed at the end of the statement. The version is the one
    // found on opening, before the steps ran: 0 for the empty database, the latest for the second
    // opening.
    EXPECT_EQ(Open()->SchemaVersionAtOpen(), 0);
    std::unique_ptr<Storage> again = Open();
    EXPECT_EQ(again->SchemaVersionAtOpen(), Migrations::Latest());
    const int64_t steps = again->Db().Run(Database::Kind::Read, [](SqlConnection& c) {
        return c.Exec("SELECT COUNT(*) FROM schema_migrations").Row().at(0).Int();
    });
    // One row for each step: a step run or recorded twice would raise the count above the latest
    // version.
    EXPECT_EQ(steps, Migrations::Latest());

    // A later server's database: refused, nothing changed.
    again->Db().Run(Database::Kind::Write, [](SqlConnection& c) {
        c.Exec("INSERT INTO schema_migrations (version, applied_at) VALUES (?, ?)",
               {Migrations::Latest() + 1, 0});
    });
    again.reset();
    try {
        Open();
        FAIL() << "a newer database was opened";
    } catch (const StorageError& e) {
        EXPECT_NE(std::string(e.what()).find("newer than this server knows"), std::string::npos) << e.what();
    }
    // Opened below the Storage layer, which refuses this database. Finding the version still one
    // above the latest shows that the refused opening left the row alone.
    std::unique_ptr<Database> raw = Database::Open(database->Url(), 1);
    EXPECT_EQ(raw->Run(Database::Kind::Read, [](SqlConnection& c) { return Migrations::CurrentVersion(c); }),
              Migrations::Latest() + 1);
}

TEST_P(StorageContract, BoardReadsAreServedByIndexesNeverAPassOverTheTable) {
    std::unique_ptr<Storage> storage = Open();
    const bool sqlite = GetParam() == Backend::Sqlite;
    for (const ScoreRows::Statement& statement : ScoreRows::BoardStatements()) {
        const std::string plan = storage->Db().Run(Database::Kind::Read, [&](SqlConnection& c) {
            // The settings belong to the connection that runs them, so they are made in the same
            // Run call as the EXPLAIN.
            if (!sqlite) {
                // Made as costly as possible, a pass over a table or a sort shows
                // whenever no index can serve the statement.
                c.ExecScript("SET enable_seqscan = off; SET enable_bitmapscan = off; SET enable_sort = off");
            }
            std::string lines;
            for (const SqlRow& row :
                 c.Exec((sqlite ? "EXPLAIN QUERY PLAN " : "EXPLAIN ") + statement.sql, statement.params)
                     .rows) {
                // The plan text is the last of the columns SQLite returns and the only one
                // PostgreSQL returns, so back() fits both.
                lines += row.back().Text() + "\n";
            }
            return lines;
        });
        if (sqlite) {
            // SQLite writes SCAN for a pass over a table or a whole index, SEARCH for a lookup,
            // and TEMP B-TREE for a separate sorting step.
            EXPECT_EQ(plan.find("SCAN"), std::string::npos) << statement.name << ":\n" << plan;
            EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << statement.name << ":\n" << plan;
            // The statement's name decides which index is expected: names starting with "country"
            // need scores_country, all others scores_world. A new board statement has to be named
            // accordingly.
            EXPECT_NE(plan.find(statement.name.starts_with("country") ? "scores_country" : "scores_world"),
                      std::string::npos)
                << statement.name << ":\n"
                << plan;
        } else {
            EXPECT_EQ(plan.find("Seq Scan"), std::string::npos) << statement.name << ":\n" << plan;
            EXPECT_EQ(plan.find("Sort"), std::string::npos) << statement.name << ":\n" << plan;
        }
    }
}

TEST_P(StorageContract, AConfirmedStoreIsSeenByOthersAndSurvivesReopening) {
    int64_t entryId = 0;
    {
        std::unique_ptr<Storage> storage = Open();
        const AccountRecord account = Account(*storage, "u1");
        const StoreOutcome stored = storage->scores.Store(Run(account, 3450), account);
        ASSERT_TRUE(stored.improved);
        entryId = stored.entry.id;
        // Committed: a second storage on the same database sees it at once.
        std::unique_ptr<Storage> other = Open();
        EXPECT_EQ(other->scores.DataOf(entryId), R"({"ghostData":"AAAA"})");
    }
    // Both earlier storages were closed with the block, so the data can only come from the
    // database itself.
    std::unique_ptr<Storage> reopened = Open();
    EXPECT_EQ(reopened->scores.DataOf(entryId), R"({"ghostData":"AAAA"})");
}

TEST_P(StorageContract, RacingStoresOfOneAccountKeepItsBestRun) {
    std::unique_ptr<Storage> storage = Open();
    const AccountRecord account = Account(*storage, "u1");
    std::vector<std::thread> racers;
    for (int i = 0; i < 8; ++i) {
        // The thread's number is copied because the loop goes on changing it. The storage and
        // account are shared by reference and outlive the threads, which are joined below.
        racers.emplace_back([&, i] {
            for (int k = 0; k < 5; ++k) {
                storage->scores.Store(Run(account, 3400 + i * 5 + k), account);
            }
        });
    }
    for (std::thread& racer : racers) {
        racer.join();
    }
    // A score of 1 cannot beat any racer, so Store hands back the kept entry. The 40 racing scores
    // run from 3400 to 3439, and the best is the last one of thread 7: 3400 + 35 + 4.
    const StoreOutcome last = storage->scores.Store(Run(account, 1), account);
    EXPECT_FALSE(last.improved);
    EXPECT_DOUBLE_EQ(last.entry.score, 3400 + 7 * 5 + 4);
    const int64_t rows = storage->Db().Run(Database::Kind::Read, [](SqlConnection& c) {
        return c.Exec("SELECT COUNT(*) FROM scores").Row().at(0).Int();
    });
    // Racing first stores must not each leave a row of their own.
    EXPECT_EQ(rows, 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, StorageContract, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

}  // namespace
}  // namespace online::testing
