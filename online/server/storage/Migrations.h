#pragma once

#include "online/server/storage/Database.h"

namespace online {

// The schema's history: each step brings the database from the version before
// it to its own, in one transaction together with the version it records in
// schema_migrations. At start the service applies the missing steps in order,
// holding a lock so that two servers starting on one database never both do;
// a database written by a newer service (a version this one does not know) is
// refused and left untouched.
class Migrations {
  public:
    // The newest version this service knows.
    static int Latest();
    // Brings the database up to Latest(); the version it was at. Throws
    // StorageError when a step fails (nothing of that step stays) or the database
    // is newer.
    static int Apply(Database& database);
    // The version the database is at (0 for an empty one).
    static int CurrentVersion(SqlConnection& connection);
};

}  // namespace online
