#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace controller {

// Where the service keeps its database: --state-dir when given, else
// $XDG_DATA_HOME/splitslope (an absolute XDG_DATA_HOME only), else
// ~/.local/share/splitslope.
class StateDirectory {
  public:
    static constexpr const char* c_databaseFileName = "splitslope.sqlite";

    // The directory to use; none when neither an override, XDG_DATA_HOME nor HOME
    // gives one.
    static std::optional<std::filesystem::path> Resolve(const std::string& overrideDir = {});
    // Resolves the directory and creates what is missing of it (mode 0700); none,
    // with an error log line, on failure.
    static std::optional<std::filesystem::path> Prepare(const std::string& overrideDir = {});
    // The same without the log line: none, with what went wrong in `problem`.
    static std::optional<std::filesystem::path> Prepare(const std::string& overrideDir, std::string& problem);
    // The database file inside the directory.
    static std::filesystem::path DatabasePath(const std::filesystem::path& dir);
};

}  // namespace controller
