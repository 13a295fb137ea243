/*
 * Finds the folder for the game's persistent data and creates it when needed. Resolve only picks
 * the path: the override first, then XDG_DATA_HOME, then HOME. Prepare calls it, makes the missing
 * folders and confirms that the result is a directory, so it has to succeed before a database is
 * opened at DatabasePath.
 */
#include "controller/storage/StateDirectory.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"

namespace controller {
namespace {

// An unset variable and an empty one look the same to the callers, and both are passed over.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

std::optional<std::filesystem::path> StateDirectory::Resolve(const std::string& overrideDir) {
    // The override is taken as it is: no game folder is added and a relative path is allowed.
    if (!overrideDir.empty()) {
        return std::filesystem::path(overrideDir);
    }
    // A relative XDG_DATA_HOME is invalid by the base-directory rules and ignored.
    const std::filesystem::path xdg = Environment("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.is_absolute()) {
        return xdg / "splitslope";
    }
    const std::filesystem::path home = Environment("HOME");
    if (!home.empty()) {
        return home / ".local" / "share" / "splitslope";
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> StateDirectory::Prepare(const std::string& overrideDir) {
    std::string problem;
    std::optional<std::filesystem::path> dir = Prepare(overrideDir, problem);
    if (!dir) {
        engine::Log::Error(problem);
    }
    return dir;
}

std::optional<std::filesystem::path> StateDirectory::Prepare(const std::string& overrideDir,
                                                             std::string& problem) {
    std::optional<std::filesystem::path> dir = Resolve(overrideDir);
    if (!dir) {
        problem = "No state directory: set --state-dir, XDG_DATA_HOME or HOME";
        return std::nullopt;
    }
    // Every folder made here is private to the user; folders that exist keep
    // the permissions they have.
    std::filesystem::path partial;
    // Makes one level at a time, since mkdir creates only the last folder of a path. "/a//b/../c/"
    // is first normalized to "/a/c/", so no folder "b" is made; its trailing slash yields an empty
    // part, which is skipped.
    for (const std::filesystem::path& part : dir->lexically_normal()) {
        partial /= part;
        if (part.empty() || ::mkdir(partial.c_str(), 0700) == 0 || errno == EEXIST) {
            continue;
        }
        problem =
            "State directory could not be created: " + partial.string() + " (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    std::error_code error;
    // EEXIST above is also the answer for a plain file of that name, so the final path is checked
    // once more.
    if (!std::filesystem::is_directory(*dir, error)) {
        problem = "State directory is not a directory: " + dir->string();
        return std::nullopt;
    }
    return dir;
}

std::filesystem::path StateDirectory::DatabasePath(const std::filesystem::path& dir) {
    return dir / c_databaseFileName;
}

}  // namespace controller
