/*
 * Keeps service identities in a JSON file that is read afresh on each call; nothing is cached
 * between calls. Load and Save share ReadFile, which tells a missing file from an unusable one.
 * Save rewrites the whole file with one entry exchanged and puts it in place by a rename, so a
 * reader sees either the old content or the new.
 */
#include "controller/online/ConsoleCredentials.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace controller {
namespace {

constexpr const char* c_consoles = "consoles";

std::filesystem::path FileIn(const std::filesystem::path& stateDir) {
    return stateDir / ConsoleCredentials::c_fileName;
}

// The whole file as JSON; an empty object when it does not exist, none when it
// cannot be read or is not ours.
std::optional<nlohmann::json> ReadFile(const std::filesystem::path& path, std::string& problem) {
    struct stat info {};
    // lstat does not follow links, so a symbolic link in place of the file is seen as such and
    // refused by the plain file test below.
    if (::lstat(path.c_str(), &info) != 0) {
        // No file yet is the normal state before the first registration, so it is not reported as
        // a problem.
        if (errno == ENOENT) {
            return nlohmann::json::object();
        }
        problem = path.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        problem = path.string() + " is not a plain file";
        return std::nullopt;
    }
    // Kept private even when something widened it.
    if ((info.st_mode & 0077) != 0) {
        ::chmod(path.c_str(), 0600);
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    // Broken JSON and an empty file end here too: the parser returns a discarded value instead of
    // throwing.
    if (!json.is_object()) {
        problem = path.string() + " is not the console's identity file (not a JSON object)";
        return std::nullopt;
    }
    return json;
}

// write may take only part of the text: if 6 of 10 bytes go out, the next round sends 4 from
// offset 6. An interrupted call is repeated; on other errors errno is left for the caller.
bool WriteAll(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

// An empty result with problem untouched means that no identity is stored for this address; one
// with problem set means the file could not be used.
std::optional<ConsoleCredentials> ConsoleCredentials::Load(const std::filesystem::path& stateDir,
                                                           const std::string& url, std::string& problem) {
    std::optional<nlohmann::json> file = ReadFile(FileIn(stateDir), problem);
    if (!file) {
        return std::nullopt;
    }
    const auto consoles = file->find(c_consoles);
    if (consoles == file->end() || !consoles->is_array()) {
        return std::nullopt;
    }
    for (const nlohmann::json& entry : *consoles) {
        if (!entry.is_object() || entry.value("server", std::string()) != url) {
            continue;
        }
        ConsoleCredentials credentials{entry.value("console_id", std::string()),
                                       entry.value("secret", std::string())};
        // An entry lacking its id or secret is passed over and the search goes on.
        if (!credentials.consoleId.empty() && !credentials.secret.empty()) {
            return credentials;
        }
    }
    return std::nullopt;
}

bool ConsoleCredentials::Save(const std::filesystem::path& stateDir, const std::string& url,
                              const ConsoleCredentials& credentials, std::string& problem) {
    const std::filesystem::path path = FileIn(stateDir);
    std::string ignored;
    nlohmann::json file = ReadFile(path, ignored).value_or(nlohmann::json::object());
    // The list is rebuilt without entries for this address: saving A over A, B gives B, A. Other
    // top-level keys in the file stay as they were.
    nlohmann::json consoles = nlohmann::json::array();
    if (file.contains(c_consoles) && file[c_consoles].is_array()) {
        for (nlohmann::json& entry : file[c_consoles]) {
            if (entry.is_object() && entry.value("server", std::string()) != url) {
                consoles.push_back(std::move(entry));
            }
        }
    }
    consoles.push_back(
        {{"server", url}, {"console_id", credentials.consoleId}, {"secret", credentials.secret}});
    file[c_consoles] = std::move(consoles);
    const std::string text = file.dump(2) + "\n";

    // A private temporary file beside it, synced, then renamed over the old one:
    // a crash leaves the old file or the new one, never half of either.
    std::filesystem::path temporary = path;
    temporary += ".new";
    ::unlink(temporary.c_str());
    // O_EXCL insists on creating the file, which is why a leftover from an interrupted save is
    // unlinked first. The mode applies from creation, so the secret is never in a file that others
    // can open.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        problem = temporary.string() + ": " + std::strerror(errno);
        return false;
    }
    // fchmod sets the exact mode whatever the umask was. The sync must succeed before the rename,
    // or a crash could leave the new name on incomplete content.
    const bool written = ::fchmod(fd, 0600) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
    // Saved at once because close may overwrite errno. The message below uses this value when
    // writing failed and the fresh errno when the rename did.
    const int error = errno;
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        problem = path.string() + ": " + std::strerror(written ? errno : error);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace controller
