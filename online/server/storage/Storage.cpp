/*
 * Opens the database, brings its schema up to date before any store exists, and hands the same
 * Database to all the stores.
 */
#include "online/server/storage/Storage.h"

#include "online/server/storage/Migrations.h"
#include "online/server/storage/StorageError.h"

namespace online {

// The stores are declared before _database and so are built while the pointer still holds the
// object. Moving the pointer leaves the Database where it is, so references to it stay valid.
Storage::Storage(std::unique_ptr<Database> database, int versionAtOpen)
    : consoles(*database),
      accounts(*database),
      scores(*database),
      telemetry(*database),
      _database(std::move(database)),
      _versionAtOpen(versionAtOpen) {}

std::unique_ptr<Storage> Storage::Open(const DatabaseUrl& url, size_t poolSize) {
    std::unique_ptr<Database> database = Database::Open(url, poolSize);
    const int before = Migrations::Apply(*database);
    // The constructor is private, which std::make_unique could not call.
    return std::unique_ptr<Storage>(new Storage(std::move(database), before));
}

bool Storage::Ping() {
    try {
        return _database->Run(Database::Kind::Read,
                              [](SqlConnection& c) { return !c.Exec("SELECT 1").Empty(); });
    } catch (const StorageError&) {
        return false;
    }
}

}  // namespace online
