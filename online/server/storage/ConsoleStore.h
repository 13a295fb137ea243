#pragma once

#include <optional>
#include <string>

#include "online/server/storage/Database.h"
#include "online/server/storage/Records.h"

namespace online {

// Registered consoles, found by the hash of their secret.
class ConsoleStore {
  public:
    explicit ConsoleStore(Database& database) : _database(database) {}

    ConsoleRecord Create(const std::string& publicId, const std::string& secretHash);
    std::optional<ConsoleRecord> FindBySecretHash(const std::string& secretHash);
    int64_t CountAccounts(int64_t consoleId);

  private:
    Database& _database;
};

}  // namespace online
