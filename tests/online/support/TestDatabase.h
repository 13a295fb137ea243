#pragma once

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "online/server/security/Secrets.h"
#include "online/server/storage/DatabaseUrl.h"
#include "tests/support/TempDir.h"

namespace online::testing {

// The database kinds the storage tests run on. PostgreSQL runs when
// SPLITSLOPE_TEST_POSTGRESQL names a server (a URL without a database, e.g.
// "postgresql://" inside pg_virtualenv, which sets PGHOST and the rest); test.sh
// runs those cases ("online-pg") inside a throw-away cluster.
enum class Backend { Sqlite, Postgres };

inline std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "sqlite" : "postgresql";
}

inline const char* PostgresServer() {
    const char* url = std::getenv("SPLITSLOPE_TEST_POSTGRESQL");
    return url != nullptr && *url != '\0' ? url : nullptr;
}

// A fresh, empty database for one test, removed afterwards: a SQLite file in a
// temp folder, or a new database on the PostgreSQL server.
class TestDatabase {
  public:
    explicit TestDatabase(Backend backend) : _backend(backend), _dir("online-db") {
        if (backend == Backend::Sqlite) {
            _url = {DatabaseUrl::Kind::Sqlite, (_dir.Path() / "online.sqlite").string()};
            return;
        }
        _name = "splitslope_test_" + Secrets::RandomHex(6);
        Admin("CREATE DATABASE " + _name);
        std::string server = PostgresServer();
        const bool bare = server.ends_with("/") && !server.ends_with("://");
        _url = {DatabaseUrl::Kind::Postgres, server + (bare ? "" : "/") + _name};
    }
    ~TestDatabase() {
        if (_backend == Backend::Postgres) {
            Admin("DROP DATABASE IF EXISTS " + _name + " WITH (FORCE)");
        }
    }
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const DatabaseUrl& Url() const { return _url; }
    const std::filesystem::path& Folder() const { return _dir.Path(); }

  private:
    // Runs a statement on the server's maintenance database (the name is ours,
    // made of hex digits).
    static void Admin(const std::string& sql) {
        PGconn* conn = PQconnectdb(PostgresServer());
        ASSERT_EQ(PQstatus(conn), CONNECTION_OK) << PQerrorMessage(conn);
        PGresult* result = PQexec(conn, sql.c_str());
        EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQerrorMessage(conn);
        PQclear(result);
        PQfinish(conn);
    }

    Backend _backend;
    testsupport::TempDir _dir;
    DatabaseUrl _url;
    std::string _name;
};

// Skips a PostgreSQL case when no server is named.
#define SKIP_WITHOUT_BACKEND(backend)                                                                \
    if ((backend) == ::online::testing::Backend::Postgres && !::online::testing::PostgresServer()) { \
        GTEST_SKIP() << "no PostgreSQL server (SPLITSLOPE_TEST_POSTGRESQL); test.sh runs these";     \
    }

}  // namespace online::testing
