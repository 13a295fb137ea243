/*
 * Stores the accounts of each console and the friendships between them. Each public method hands a
 * lambda to the database's Run() as a read or a write, and the helpers work on the connection that
 * lambda receives. A friendship is one row with the smaller account id in account_a, so adding and
 * removing must sort the two ids first, while counting and listing must look in both columns.
 */
#include "online/server/storage/AccountStore.h"

#include <algorithm>

#include "online/server/storage/WallClock.h"

namespace online {
namespace {

// ReadAccount() reads these columns by position, so the order here and there must change together.
constexpr const char* c_accountColumns = "id, console_id, uid, player_id, nickname, country";

AccountRecord ReadAccount(const SqlRow& row) {
    return AccountRecord{row.at(0).Int(),  row.at(1).Int(),  row.at(2).Text(),
                         row.at(3).Text(), row.at(4).Text(), row.at(5).Text()};
}

// Takes the caller's connection, so that Save() can look up an account within its own write.
std::optional<AccountRecord> FindIn(SqlConnection& c, int64_t consoleId, const std::string& uid) {
    static const std::string sql =
        std::string("SELECT ") + c_accountColumns + " FROM accounts WHERE console_id = ? AND uid = ?";
    const SqlResult rows = c.Exec(sql, {consoleId, uid});
    if (rows.Empty()) {
        return std::nullopt;
    }
    return ReadAccount(rows.Row());
}

int64_t CountFriends(SqlConnection& c, int64_t accountId) {
    // An account can stand in either column: with the rows (3, 7) and (7, 9), account 7 has 1 + 1
    // = 2 friends.
    return c
        .Exec(
            "SELECT (SELECT COUNT(*) FROM friendships WHERE account_a = ?) + "
            "(SELECT COUNT(*) FROM friendships WHERE account_b = ?)",
            {accountId, accountId})
        .Row()
        .at(0)
        .Int();
}

}  // namespace

// `account` is filled for Updated and Created and left alone for ConsoleFull. An existing account
// keeps its player id; newPlayerId is used only for the insert. Updated is also the answer when
// nothing differed.
AccountStore::Saved AccountStore::Save(int64_t consoleId, const std::string& uid, const std::string& nickname,
                                       const std::string& country, const std::string& newPlayerId,
                                       AccountRecord& account) {
    return _database.Run(Database::Kind::Write, [&](SqlConnection& c) {
        if (std::optional<AccountRecord> found = FindIn(c, consoleId, uid)) {
            // An unchanged profile costs no write, which spares the update of all the account's
            // scores.
            if (found->nickname != nickname || found->country != country) {
                c.Exec("UPDATE accounts SET nickname = ?, country = ? WHERE id = ?",
                       {nickname, country, found->id});
                // Boards show the name and flag the player has now.
                c.Exec("UPDATE scores SET nickname = ?, country = ? WHERE account_id = ?",
                       {nickname, country, found->id});
                found->nickname = nickname;
                found->country = country;
            }
            account = *found;
            return Saved::Updated;
        }
        // Checked only after the lookup, so a console at its limit can still update the accounts
        // it has.
        if (c.Exec("SELECT COUNT(*) FROM accounts WHERE console_id = ?", {consoleId}).Row().at(0).Int() >=
            c_maxAccountsPerConsole) {
            return Saved::ConsoleFull;
        }
        c.Exec(
            "INSERT INTO accounts (console_id, uid, player_id, nickname, country, created_at) "
            "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (console_id, uid) DO NOTHING",
            {consoleId, uid, newPlayerId, nickname, country, WallClockMs()});
        // Reads the row back for the id the insert did not supply. If the insert met an existing
        // row, this returns that row with its own player id, so the result matches what is stored.
        account = *FindIn(c, consoleId, uid);
        return Saved::Created;
    });
}

std::optional<AccountRecord> AccountStore::Find(int64_t consoleId, const std::string& uid) {
    return _database.Run(Database::Kind::Read, [&](SqlConnection& c) { return FindIn(c, consoleId, uid); });
}

std::optional<AccountRecord> AccountStore::FindByPlayerId(const std::string& playerId) {
    return _database.Run(Database::Kind::Read, [&](SqlConnection& c) -> std::optional<AccountRecord> {
        static const std::string sql =
            std::string("SELECT ") + c_accountColumns + " FROM accounts WHERE player_id = ?";
        const SqlResult rows = c.Exec(sql, {playerId});
        if (rows.Empty()) {
            return std::nullopt;
        }
        return ReadAccount(rows.Row());
    });
}

AccountStore::Befriended AccountStore::AddFriendship(int64_t accountA, int64_t accountB) {
    if (accountA == accountB) {
        return Befriended::Self;
    }
    // Sorting makes (9, 4) and (4, 9) the same row, which lets the lookup and the conflict clause
    // catch a friendship asked for from either side.
    const int64_t low = std::min(accountA, accountB);
    const int64_t high = std::max(accountA, accountB);
    return _database.Run(Database::Kind::Write, [&](SqlConnection& c) {
        // Comes before the limits, so two existing friends get AlreadyFriends even when one of
        // them has no room left.
        if (!c.Exec("SELECT 1 FROM friendships WHERE account_a = ? AND account_b = ?", {low, high}).Empty()) {
            return Befriended::AlreadyFriends;
        }
        // The new row counts for both accounts, so both need room.
        if (CountFriends(c, accountA) >= c_maxFriendsPerAccount ||
            CountFriends(c, accountB) >= c_maxFriendsPerAccount) {
            return Befriended::TooManyFriends;
        }
        c.Exec(
            "INSERT INTO friendships (account_a, account_b, created_at) VALUES (?, ?, ?) "
            "ON CONFLICT (account_a, account_b) DO NOTHING",
            {low, high, WallClockMs()});
        return Befriended::Added;
    });
}

bool AccountStore::RemoveFriendship(int64_t accountA, int64_t accountB) {
    const int64_t low = std::min(accountA, accountB);
    const int64_t high = std::max(accountA, accountB);
    return _database.Run(Database::Kind::Write, [&](SqlConnection& c) {
        // RETURNING yields a row for a deleted friendship, so an empty result means there was none
        // and the method returns false.
        return !c.Exec("DELETE FROM friendships WHERE account_a = ? AND account_b = ? RETURNING account_a",
                       {low, high})
                    .Empty();
    });
}

std::vector<AccountRecord> AccountStore::Friends(int64_t accountId) {
    return _database.Run(Database::Kind::Read, [&](SqlConnection& c) {
        // Each half of the UNION finds the friends stored on the other side of the pair. Sorting
        // by id after nickname keeps the order fixed for players who share a name.
        static const std::string sql =
            std::string("SELECT ") + c_accountColumns +
            " FROM accounts WHERE id IN (SELECT account_b FROM friendships WHERE "
            "account_a = ? UNION SELECT account_a FROM friendships WHERE account_b = ?) "
            "ORDER BY nickname, id";
        std::vector<AccountRecord> friends;
        for (const SqlRow& row : c.Exec(sql, {accountId, accountId}).rows) {
            friends.push_back(ReadAccount(row));
        }
        return friends;
    });
}

}  // namespace online
