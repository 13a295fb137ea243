/*
 * Tries the database file in the prepared state directory first; a failure to prepare the
 * directory or to open the file falls through to one warning and in-memory storage.
 */
#include "controller/storage/StateStorage.h"

#include "controller/storage/SqliteStorage.h"
#include "controller/storage/StateDirectory.h"
#include "engine/core/Log.h"

namespace controller {

std::unique_ptr<Storage> StateStorage::Open(const std::string& stateDirOverride) {
    std::string problem;
    if (std::optional<std::filesystem::path> dir = StateDirectory::Prepare(stateDirOverride, problem)) {
        const std::filesystem::path path = StateDirectory::DatabasePath(*dir);
        if (std::unique_ptr<SqliteStorage> storage = SqliteStorage::OpenFile(path, problem)) {
            engine::Log::Info("Storage: " + path.string());
            return storage;
        }
    }
    // The brackets build a std::string first, since two char pointers cannot be added.
    engine::Log::Warning(c_inMemoryWarning + (": " + problem));
    return SqliteStorage::OpenInMemory();
}

}  // namespace controller
