#include "controller/storage/StateDirectory.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace controller {
namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

std::optional<std::filesystem::path> StateDirectory::Resolve(const std::string& overrideDir) {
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
    std::optional<std::filesystem::path> dir = Resolve(overrideDir);
    if (!dir) {
        engine::Log::Error("No state directory: set --state-dir, XDG_DATA_HOME or HOME");
        return std::nullopt;
    }
    std::error_code error;
    std::filesystem::create_directories(*dir, error);
    if (error || !std::filesystem::is_directory(*dir)) {
        engine::Log::Error("State directory could not be created: " + dir->string());
        return std::nullopt;
    }
    return dir;
}

std::filesystem::path StateDirectory::DatabasePath(const std::filesystem::path& dir) {
    return dir / c_databaseFileName;
}

}  // namespace controller
