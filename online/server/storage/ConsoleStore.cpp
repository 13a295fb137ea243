#include "online/server/storage/ConsoleStore.h"

#include "online/server/storage/WallClock.h"

namespace online {

ConsoleRecord ConsoleStore::Create(const std::string& publicId, const std::string& secretHash) {
    return _database.Run(Database::Kind::Write, [&](SqlConnection& c) {
        const SqlResult rows =
            c.Exec("INSERT INTO consoles (public_id, secret_hash, created_at) VALUES (?, ?, ?) RETURNING id",
                   {publicId, secretHash, WallClockMs()});
        return ConsoleRecord{rows.Row().at(0).Int(), publicId};
    });
}

std::optional<ConsoleRecord> ConsoleStore::FindBySecretHash(const std::string& secretHash) {
    return _database.Run(Database::Kind::Read, [&](SqlConnection& c) -> std::optional<ConsoleRecord> {
        const SqlResult rows =
            c.Exec("SELECT id, public_id FROM consoles WHERE secret_hash = ?", {secretHash});
        if (rows.Empty()) {
            return std::nullopt;
        }
        return ConsoleRecord{rows.Row().at(0).Int(), rows.Row().at(1).Text()};
    });
}

int64_t ConsoleStore::CountAccounts(int64_t consoleId) {
    return _database.Run(Database::Kind::Read, [&](SqlConnection& c) {
        return c.Exec("SELECT COUNT(*) FROM accounts WHERE console_id = ?", {consoleId}).Row().at(0).Int();
    });
}

}  // namespace online
