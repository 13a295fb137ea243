#pragma once

#include <memory>

#include "online/server/storage/AccountStore.h"
#include "online/server/storage/ConsoleStore.h"
#include "online/server/storage/Database.h"
#include "online/server/storage/ScoreStore.h"
#include "online/server/storage/TelemetryStore.h"

namespace online {

// Everything the service keeps, on SQLite or PostgreSQL alike: the database
// with its schema brought up to date, and one store per kind of record.
class Storage {
  public:
    // Opens the database and applies the missing schema steps; throws StorageError.
    static std::unique_ptr<Storage> Open(const DatabaseUrl& url, size_t poolSize);

    Database& Db() { return *_database; }
    int SchemaVersionAtOpen() const { return _versionAtOpen; }
    // True when the database answers.
    bool Ping();

    ConsoleStore consoles;
    AccountStore accounts;
    ScoreStore scores;
    TelemetryStore telemetry;

  private:
    Storage(std::unique_ptr<Database> database, int versionAtOpen);

    std::unique_ptr<Database> _database;
    int _versionAtOpen;
};

}  // namespace online
