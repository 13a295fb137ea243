#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace controller {

// This console's identity at an online service: the id and the secret the
// service handed out when the console first registered. The secret is the
// console's password there: it is kept in the state folder in a file only the
// user may read (0600), written whole or not at all, and never logged.
//
// The file ("online-console.json") holds one entry per service address, so a
// console pointed at another service and back keeps both identities.
struct ConsoleCredentials {
    static constexpr const char* c_fileName = "online-console.json";

    std::string consoleId;
    std::string secret;

    // The identity kept for the service at `url`; none when there is none or the
    // file cannot be read (a damaged file is reported in problem).
    static std::optional<ConsoleCredentials> Load(const std::filesystem::path& stateDir,
                                                  const std::string& url, std::string& problem);
    // Keeps (or replaces) the identity for `url`; false, with the problem, when the
    // file cannot be written.
    static bool Save(const std::filesystem::path& stateDir, const std::string& url,
                     const ConsoleCredentials& credentials, std::string& problem);
};

}  // namespace controller
