#include "online/server/storage/Migrations.h"

#include <array>
#include <string>

#include "online/server/storage/StorageError.h"

namespace online {
namespace {

struct Step {
    int version;
    const char* sqlite;
    const char* postgres;
};

// Version 1: consoles and their accounts, friendships, one board per level name
// and version with each account's best run on it, analytics events and match
// records. Board reads go through scores_world / scores_country: (board, score,
// precedence) in order, so the best rows, a player's neighbours and the count of
// better scores are index ranges, never a pass over the table. precedence breaks
// equal scores: it falls with every stored improvement, so of two equal scores the
// earlier one sorts first.
constexpr Step c_v1{1,
                    R"sql(
CREATE TABLE consoles (
  id INTEGER PRIMARY KEY,
  public_id TEXT NOT NULL UNIQUE,
  secret_hash TEXT NOT NULL UNIQUE,
  created_at INTEGER NOT NULL
);
CREATE TABLE accounts (
  id INTEGER PRIMARY KEY,
  console_id INTEGER NOT NULL REFERENCES consoles(id),
  uid TEXT NOT NULL,
  player_id TEXT NOT NULL UNIQUE,
  nickname TEXT NOT NULL,
  country TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  UNIQUE (console_id, uid)
);
CREATE TABLE friendships (
  account_a INTEGER NOT NULL REFERENCES accounts(id),
  account_b INTEGER NOT NULL REFERENCES accounts(id),
  created_at INTEGER NOT NULL,
  PRIMARY KEY (account_a, account_b),
  CHECK (account_a < account_b)
);
CREATE INDEX friendships_b ON friendships (account_b, account_a);
CREATE TABLE boards (
  id INTEGER PRIMARY KEY,
  level_name TEXT NOT NULL,
  level_version TEXT NOT NULL,
  UNIQUE (level_name, level_version)
);
CREATE TABLE scores (
  id INTEGER PRIMARY KEY,
  board_id INTEGER NOT NULL REFERENCES boards(id),
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  score REAL NOT NULL,
  precedence INTEGER NOT NULL,
  country TEXT NOT NULL,
  nickname TEXT NOT NULL,
  score_text TEXT NOT NULL,
  stored_at INTEGER NOT NULL,
  data TEXT NOT NULL,
  UNIQUE (board_id, account_id)
);
CREATE INDEX scores_world ON scores (board_id, score, precedence);
CREATE INDEX scores_country ON scores (board_id, country, score, precedence);
CREATE INDEX scores_account ON scores (account_id);
CREATE TABLE counters (
  name TEXT PRIMARY KEY,
  value INTEGER NOT NULL
);
INSERT INTO counters (name, value) VALUES ('score_order', 0);
CREATE TABLE events (
  id INTEGER PRIMARY KEY,
  console_id INTEGER REFERENCES consoles(id),
  name TEXT NOT NULL,
  params TEXT NOT NULL,
  received_at INTEGER NOT NULL
);
CREATE INDEX events_name ON events (name, received_at);
CREATE TABLE matches (
  id INTEGER PRIMARY KEY,
  matchdata TEXT NOT NULL,
  received_at INTEGER NOT NULL
);
)sql",
                    R"sql(
CREATE TABLE consoles (
  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  public_id TEXT NOT NULL UNIQUE,
  secret_hash TEXT NOT NULL UNIQUE,
  created_at BIGINT NOT NULL
);
CREATE TABLE accounts (
  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  console_id BIGINT NOT NULL REFERENCES consoles(id),
  uid TEXT NOT NULL,
  player_id TEXT NOT NULL UNIQUE,
  nickname TEXT NOT NULL,
  country TEXT NOT NULL,
  created_at BIGINT NOT NULL,
  UNIQUE (console_id, uid)
);
CREATE TABLE friendships (
  account_a BIGINT NOT NULL REFERENCES accounts(id),
  account_b BIGINT NOT NULL REFERENCES accounts(id),
  created_at BIGINT NOT NULL,
  PRIMARY KEY (account_a, account_b),
  CHECK (account_a < account_b)
);
CREATE INDEX friendships_b ON friendships (account_b, account_a);
CREATE TABLE boards (
  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  level_name TEXT NOT NULL,
  level_version TEXT NOT NULL,
  UNIQUE (level_name, level_version)
);
CREATE TABLE scores (
  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  board_id BIGINT NOT NULL REFERENCES boards(id),
  account_id BIGINT NOT NULL REFERENCES accounts(id),
  score DOUBLE PRECISION NOT NULL,
  precedence BIGINT NOT NULL,
  country TEXT NOT NULL,
  nickname TEXT NOT NULL,
  score_text TEXT NOT NULL,
  stored_at BIGINT NOT NULL,
  data TEXT NOT NULL,
  UNIQUE (board_id, account_id)
);
CREATE INDEX scores_world ON scores (board_id, score, precedence);
CREATE INDEX scores_country ON scores (board_id, country, score, precedence);
CREATE INDEX scores_account ON scores (account_id);
CREATE SEQUENCE score_order;
CREATE TABLE events (
  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  console_id BIGINT REFERENCES consoles(id),
  name TEXT NOT NULL,
  params TEXT NOT NULL,
  received_at BIGINT NOT NULL
);
CREATE INDEX events_name ON events (name, received_at);
CREATE TABLE matches (
  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  matchdata TEXT NOT NULL,
  received_at BIGINT NOT NULL
);
)sql"};

constexpr std::array<Step, 1> c_steps{c_v1};

constexpr const char* c_versionsTable =
    "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, applied_at BIGINT NOT NULL)";

// Any number: the key of the advisory lock servers take while they migrate.
constexpr int64_t c_migrationLock = 0x5370'6c69'7473;

}  // namespace

int Migrations::Latest() {
    return c_steps.back().version;
}

int Migrations::CurrentVersion(SqlConnection& connection) {
    const SqlResult rows = connection.Exec("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
    return static_cast<int>(rows.Row().at(0).Int());
}

int Migrations::Apply(Database& database) {
    return database.Run(Database::Kind::Write, [](SqlConnection& connection) {
        if (connection.Dialect() == SqlDialect::Postgres) {
            connection.Exec("SELECT pg_advisory_xact_lock(?)", {c_migrationLock});
        }
        connection.ExecScript(c_versionsTable);
        const int found = CurrentVersion(connection);
        if (found > Latest()) {
            throw StorageError("the database is at schema version " + std::to_string(found) +
                               ", newer than this server knows (" + std::to_string(Latest()) +
                               "); start a newer splitslope-online");
        }
        for (const Step& step : c_steps) {
            if (step.version <= found) {
                continue;
            }
            connection.ExecScript(connection.Dialect() == SqlDialect::Sqlite ? step.sqlite : step.postgres);
            connection.Exec("INSERT INTO schema_migrations (version, applied_at) VALUES (?, ?)",
                            {step.version, static_cast<int64_t>(std::time(nullptr)) * 1000});
        }
        return found;
    });
}

}  // namespace online
