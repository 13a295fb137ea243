/*
 * Tries the database file first and falls back to memory when either the directory or the file
 * fails, each step having logged its own cause.
 */
#include "controller/storage/StateStorage.h"

#include "controller/storage/SqliteStorage.h"
#include "controller/storage/StateDirectory.h"
#include "engine/core/Log.h"

namespace controller {

std::unique_ptr<Storage> StateStorage::Open(const std::string& stateDirOverride) {
    if (std::optional<std::filesystem::path> dir = StateDirectory::Prepare(stateDirOverride)) {
        const std::filesystem::path path = StateDirectory::DatabasePath(*dir);
        // A null result falls through to the in-memory storage below.
        if (std::unique_ptr<SqliteStorage> storage = SqliteStorage::OpenFile(path)) {
            engine::Log::Info("Storage: " + path.string());
            return storage;
        }
    }
    engine::Log::Error(
        "Storage runs in memory: accounts, progress and high scores of this run will not be kept");
    return SqliteStorage::OpenInMemory();
}

}  // namespace controller
