#pragma once

#include <optional>
#include <string>
#include <vector>

#include "online/server/storage/Database.h"
#include "online/server/storage/Records.h"

namespace online {

// Player accounts of each console and the friendships between accounts (either
// order; kept once as the pair with the smaller id first).
class AccountStore {
  public:
    static constexpr int64_t c_maxAccountsPerConsole = 1000;
    static constexpr int64_t c_maxFriendsPerAccount = 500;

    enum class Saved { Created, Updated, ConsoleFull };

    explicit AccountStore(Database& database) : _database(database) {}

    // Creates the account (with newPlayerId) or updates its nickname and country,
    // also on its board entries. `account` holds the stored record unless full.
    Saved Save(int64_t consoleId, const std::string& uid, const std::string& nickname,
               const std::string& country, const std::string& newPlayerId, AccountRecord& account);
    std::optional<AccountRecord> Find(int64_t consoleId, const std::string& uid);
    std::optional<AccountRecord> FindByPlayerId(const std::string& playerId);

    enum class Befriended { Added, AlreadyFriends, TooManyFriends, Self };
    Befriended AddFriendship(int64_t accountA, int64_t accountB);
    // False when they were not friends.
    bool RemoveFriendship(int64_t accountA, int64_t accountB);
    std::vector<AccountRecord> Friends(int64_t accountId);

  private:
    Database& _database;
};

}  // namespace online
